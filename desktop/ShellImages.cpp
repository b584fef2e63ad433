#include "desktop/ShellImages.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "desktop/CommandIds.h"

namespace vantrel::desktop {
namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 15;

const QColor kInk(32, 32, 32);
const QColor kPaper(255, 255, 255);
const QColor kFolder(230, 190, 70);
const QColor kBlue(40, 80, 170);
const QColor kSteel(120, 140, 160);

void Page(QPainter& p, int x, int y, int w, int h) {
  QPainterPath path;
  path.moveTo(x, y);
  path.lineTo(x + w - 3, y);
  path.lineTo(x + w, y + 3);
  path.lineTo(x + w, y + h);
  path.lineTo(x, y + h);
  path.closeSubpath();
  p.setBrush(kPaper);
  p.setPen(kInk);
  p.drawPath(path);
}

void DrawNew(QPainter& p) { Page(p, 3, 1, 10, 13); }

void DrawOpen(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kFolder.darker(120));
  p.drawRect(1, 4, 12, 9);
  p.setBrush(kFolder);
  p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 13), QPoint(1, 13)}));
}

void DrawSave(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kBlue);
  p.drawRect(1, 1, 13, 13);
  p.setBrush(kPaper);
  p.drawRect(4, 1, 7, 5);
  p.setBrush(kSteel);
  p.drawRect(4, 9, 7, 5);
}

void DrawCut(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.drawLine(5, 1, 9, 9);
  p.drawLine(10, 1, 6, 9);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(2, 9, 4, 4);
  p.drawEllipse(9, 9, 4, 4);
}

void DrawCopy(QPainter& p) {
  Page(p, 1, 1, 8, 10);
  Page(p, 6, 4, 8, 10);
}

void DrawPaste(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kFolder.darker(130));
  p.drawRect(1, 2, 10, 12);
  p.setBrush(kSteel);
  p.drawRect(4, 1, 4, 3);
  Page(p, 6, 5, 8, 9);
}

void DrawUndo(QPainter& p) {
  p.setPen(QPen(kBlue, 2));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRect(3, 3, 10, 9), 90 * 16, -200 * 16);
  p.setPen(kBlue);
  p.setBrush(kBlue);
  p.drawPolygon(QPolygon({QPoint(1, 4), QPoint(7, 1), QPoint(7, 7)}));
}

void DrawAbout(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(QColor(255, 255, 190));
  p.drawEllipse(1, 0, 13, 13);
  QFont font;
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(kBlue);
  p.drawText(QRect(1, 0, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
}

QIcon Drawn(void (*draw)(QPainter&)) {
  QPixmap pixmap(kWidth, kHeight);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  draw(painter);
  painter.end();
  return QIcon(pixmap);
}

}  // namespace

QIcon CommandIcon(int commandId) {
  switch (commandId) {
    case CommandId::FileNew:
      return Drawn(DrawNew);
    case CommandId::FileOpen:
      return Drawn(DrawOpen);
    case CommandId::FileSave:
      return Drawn(DrawSave);
    case CommandId::EditCut:
      return Drawn(DrawCut);
    case CommandId::EditCopy:
      return Drawn(DrawCopy);
    case CommandId::EditPaste:
      return Drawn(DrawPaste);
    case CommandId::EditUndo:
      return Drawn(DrawUndo);
    case CommandId::HelpAbout:
      return Drawn(DrawAbout);
  }
  return {};
}

QIcon ProgramIcon() {
  // The application icon's sizes, rendered from its drawing by the build.
  QIcon icon;
  const QDir sizes(QStringLiteral(":/icons"));
  for (const QString& file : sizes.entryList(QDir::Files)) icon.addFile(sizes.filePath(file));
  return icon;
}

}  // namespace vantrel::desktop
