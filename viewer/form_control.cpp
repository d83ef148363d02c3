// The host control channel: the poll timer and the requests it carries out.
#include "form.h"

#include "sbrs/sbrs.h"
#include "x11window.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QTimer>

void Tqzvask_helpf::Timer_IPCTimer() {
  if (CloseRequested) {
    Timer_IPC->stop();
    close();
    return;
  }
  if (ForwardTicks > 0) {
    BringAppForward();
    --ForwardTicks;
  }
  if (QFileInfo(QString::fromLocal8Bit(ControlFileName.data(), static_cast<qsizetype>(ControlFileName.size()))).isFile())
    PollSettings();
  WriteProbe();
}

void Tqzvask_helpf::ShowTopic(const QString& text) {
  if (Shown) {
    raise();
    if (!text.isEmpty()) NavigateTopic(text);
  } else {
    // During start-up, before the first show has finished: the topic is
    // shown and stays on screen.
    topicAtStart_ = true;
    show();
    NavigateTopic(text);
  }
}

void Tqzvask_helpf::ShowTopicByNumber(int n) {
  if (ListBox1->count() == 0) return;
  ShowTopic(QString());
  for (int row = 0; row < ListBox1->count(); ++row) {
    if (TopicNumber(row) == n) {
      ShowTopic(ListBox1->item(row)->text());
      return;
    }
  }
}

void Tqzvask_helpf::BringAppForward() {
  if (!isVisible() || !isEnabled()) return;
  raise();
  // The X window is taken now: Qt may have replaced it since the last time.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) X11Window::Activate(static_cast<unsigned long>(winId()));
  else activateWindow();
}
