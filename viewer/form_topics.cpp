// The topic list (help index and topic numbers files) and navigation.
#include "form.h"

#include "sbrs/sbrs.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QSignalBlocker>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <cstdio>
#include <iostream>

namespace {

QString Local(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

QString Tqzvask_helpf::JsonString(const QString& s) {
  QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(a.mid(1, a.size() - 2));
}

void Tqzvask_helpf::LoadIndex() {
  // Read whole; a folder or an unreadable file fails like a missing one.
  std::string text;
  bool ok = false;
  if (std::FILE* f = std::fopen(IndexFilePath.c_str(), "rb")) {
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    ok = !std::ferror(f);
    std::fclose(f);
  }
  if (!ok) {
    std::cerr << "vaskhelp: Couldn't load " << IndexFilePath << "; sorry" << std::endl;
    Sbrs::ErrorBox("Couldn't load %s; sorry", IndexFilePath);
    CloseForm();
    return;
  }
  if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);

  // Lines end at CR, LF or CR LF; a line break at the very end adds no line.
  QStringList items;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (Sbrs::CharAt(line, 1) != ';') items.append(Local(line));
    if (end == text.size()) break;
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  const QSignalBlocker block(ListBox1);
  ListBox1->clear();
  ListBox1->addItems(items);
}

int Tqzvask_helpf::TopicNumber(int row) const {
  QListWidgetItem* item = ListBox1->item(row);
  return item ? item->data(Qt::UserRole).toInt() : 0;
}

void Tqzvask_helpf::LoadNumbers() {
  std::FILE* f = std::fopen(NumbersFilePath.c_str(), "rb");
  if (!f) return;
  // The first item of each text, matched ignoring case.
  QHash<QString, int> firstRow;
  for (int row = ListBox1->count() - 1; row >= 0; --row) firstRow.insert(ListBox1->item(row)->text().toCaseFolded(), row);
  std::string line;
  while (Sbrs::ReadTextLine(f, line)) {
    if (Sbrs::CharAt(line, 1) == ';') continue;
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const int number = Sbrs::ParseInt(std::string_view(line).substr(eq + 1, 5000));
    auto it = firstRow.constFind(Local(line.substr(0, eq)).toCaseFolded());
    if (it != firstRow.constEnd()) ListBox1->item(it.value())->setData(Qt::UserRole, number);
  }
  std::fclose(f);
}

void Tqzvask_helpf::NavigateTopic(const QString& text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text[b].unicode() <= 32) ++b;
  while (e > b && text[e - 1].unicode() <= 32) --e;
  const QString trimmed = text.mid(b, e - b);
  QString anchor;
  if (!trimmed.isEmpty()) anchor = Local(Sbrs::SpacesToUnderscores(trimmed.toLocal8Bit().toStdString()));
  ClearSearchLabel();

  QUrl url = QUrl::fromLocalFile(Local(HelpFilePath));
  if (!anchor.isEmpty()) url.setFragment(anchor, QUrl::DecodedMode);
  requestedAnchor_ = anchor;
  // The engine reloads the page when given the URL already shown, without
  // moving to its anchor: a topic already on screen is scrolled to here.
  const QUrl shown = WebBrowser1->url();
  const bool sameDocument = !anchor.isEmpty() && !loading_ && url.adjusted(QUrl::RemoveFragment) == shown.adjusted(QUrl::RemoveFragment);
  if (sameDocument && url == shown) {
    ScrollToAnchor(anchor);
    return;
  }
  // Only a change of anchor within the page shown loads nothing.
  if (!sameDocument) loading_ = true;
  WebBrowser1->setUrl(url);
}

void Tqzvask_helpf::ScrollToAnchor(const QString& anchor) {
  const QString script = anchor.isEmpty()
      ? QStringLiteral("window.scrollTo(0, 0)")
      : QStringLiteral("(function (n) { var e = document.getElementById(n) || document.getElementsByName(n)[0];"
                       " if (e) e.scrollIntoView(true); })(%1)").arg(JsonString(anchor));
  WebBrowser1->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void Tqzvask_helpf::PageLoadFinished(bool ok) {
  loading_ = false;
  // A full load of the requested page shows it at its anchor, or at its top.
  QUrl shown = WebBrowser1->url();
  if (ok && shown.adjusted(QUrl::RemoveFragment) == QUrl::fromLocalFile(Local(HelpFilePath)) &&
      shown.fragment(QUrl::FullyDecoded) == requestedAnchor_)
    ScrollToAnchor(requestedAnchor_);
  WriteProbe();
}

void Tqzvask_helpf::ListBox1Click() {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  if (selected.isEmpty()) return;
  NavigateTopic(selected.first()->text());
}

void Tqzvask_helpf::BitBtn_GobackClick() {
  // Going back with no earlier page does nothing.
  WebBrowser1->back();
}
