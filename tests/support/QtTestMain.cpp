#include "support/QtTests.h"

// The main of the tests whose windows need nothing but the application.
int main(int argc, char** argv) { return vantrel::test::RunQtTests(argc, argv); }
