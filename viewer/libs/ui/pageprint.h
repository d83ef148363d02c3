// Printing the page shown: the desktop's print dialog (a printer or a PDF
// file), the page printed with the search marks off, one print at a time.
// The engine prints to PDF; a printer gets that PDF through lp.
#pragma once

#include <QObject>

#include <memory>

class QPrinter;
class QWidget;

namespace Vaskhelp {

class HelpPage;

class PagePrint : public QObject {
  Q_OBJECT

 public:
  // The style that takes the marks off the printed page; its element id.
  static constexpr char printStyleId[] = "vaskhelp-print-style";

  PagePrint(HelpPage* page, QWidget* dialogParent);
  ~PagePrint() override;

  // Asks for the printer and prints; does nothing while a print is under way.
  void print();
  bool isPrinting() const { return printer_ != nullptr; }

 signals:
  void finished(bool success);

 private:
  void startPrint();
  void spool(const QByteArray& pdf);
  void endPrint(bool success);

  HelpPage* page_;
  QWidget* dialogParent_;
  std::unique_ptr<QPrinter> printer_;  // the print under way
};

}  // namespace Vaskhelp
