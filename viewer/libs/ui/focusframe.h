// A frame around a control that draws no focus of its own (the web view):
// a line in the highlight colour round it while the focus is in it.
#pragma once

#include <QWidget>

namespace Vaskhelp {

class FocusFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr int lineWidth = 2;

  explicit FocusFrame(QWidget* parent = nullptr);
  // Takes the content, a child made for the frame, into it.
  void setContent(QWidget* content);

  // The focus is in the content (or its focus proxy).
  bool showsFocus() const { return focused_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void focusMoved(QWidget* now);

  QWidget* content_ = nullptr;
  bool focused_ = false;
};

}  // namespace Vaskhelp
