#include "ui/pageprint.h"

#include "browser/helppage.h"
#include "browser/helpwebpage.h"

#include <QProcess>
#include <QPrintDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace Vaskhelp {

namespace {

// The search marks (PageSearch's spans, white on red in their style
// attribute) print as the text around them; the rule holds for print only,
// so the screen keeps its marks.
QString addPrintStyleScript() {
  return QStringLiteral(
             "(function () { if (document.getElementById('%1')) return;"
             " var s = document.createElement('style'); s.id = '%1';"
             " s.textContent = '@media print { span[style*=\"background-color: red\"]"
             " { color: inherit !important; background-color: transparent !important; } }';"
             " (document.head || document.documentElement).appendChild(s); })()")
      .arg(QLatin1String(PagePrint::printStyleId));
}

QString removePrintStyleScript() {
  return QStringLiteral("(function () { var s = document.getElementById('%1'); if (s) s.remove(); })()")
      .arg(QLatin1String(PagePrint::printStyleId));
}

}  // namespace

PagePrint::PagePrint(HelpPage* page, QWidget* dialogParent)
    : QObject(dialogParent), page_(page), dialogParent_(dialogParent) {
  connect(page_->view(), &QWebEngineView::pdfPrintingFinished, this,
          [this](const QString&, bool success) { endPrint(success); });
  // A page's own window.print() asks as Ctrl+P does.
  connect(page_->view(), &QWebEngineView::printRequested, this, &PagePrint::print);
}

PagePrint::~PagePrint() = default;

void PagePrint::print() {
  if (printer_) return;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), dialogParent_);
  dialog.setObjectName(QStringLiteral("printDialog"));
  if (dialog.exec() != QDialog::Accepted) return;
  printer_ = std::move(printer);
  startPrint();
}

void PagePrint::startPrint() {
  // The style is in the page before the engine lays it out for print. The
  // engine makes a PDF: written to the file asked for, or given to the print
  // spooler (CUPS takes PDF) for a printer.
  HelpWebPage* webPage = page_->webPage();
  webPage->runJavaScript(addPrintStyleScript(), QWebEngineScript::ApplicationWorld,
                         webPage->whileAlive<QVariant>([this, webPage](const QVariant&) {
                           if (!printer_) return;
                           const QPageLayout layout = printer_->pageLayout();
                           const QPageRanges ranges = printer_->pageRanges();
                           QWebEngineView* view = page_->view();
                           if (printer_->outputFormat() == QPrinter::PdfFormat) {
                             view->printToPdf(printer_->outputFileName(), layout, ranges);
                             return;
                           }
                           view->printToPdf(
                               webPage->whileAlive<QByteArray>([this](const QByteArray& pdf) { spool(pdf); }),
                               layout, ranges);
                         }));
}

void PagePrint::spool(const QByteArray& pdf) {
  if (!printer_ || pdf.isEmpty()) {
    endPrint(false);
    return;
  }
  auto* lp = new QProcess(this);
  connect(lp, &QProcess::finished, this, [this, lp](int status, QProcess::ExitStatus how) {
    lp->deleteLater();
    endPrint(how == QProcess::NormalExit && status == 0);
  });
  connect(lp, &QProcess::errorOccurred, this, [this, lp](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    lp->deleteLater();
    endPrint(false);
  });
  lp->start(QStringLiteral("lp"), {QStringLiteral("-d"), printer_->printerName(), QStringLiteral("-n"),
                                   QString::number(printer_->copyCount()), QStringLiteral("-")});
  lp->write(pdf);
  lp->closeWriteChannel();
}

void PagePrint::endPrint(bool success) {
  if (!printer_) return;
  page_->webPage()->runJavaScript(removePrintStyleScript(), QWebEngineScript::ApplicationWorld);
  printer_.reset();
  emit finished(success);
}

}  // namespace Vaskhelp
