#include "Master.moc"
