#include "ui/topicpane.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace Vaskhelp {

namespace {

// The filter box stands as high as the window's other text box.
constexpr int filterHeight = 25;
constexpr int filterGap = 2;

// Where a topic's text begins in its row: one level (two blanks of the
// index) is an arrow's width, and the arrow stands before the text.
int levelOffset(const TopicOutline& outline, int row) {
  return outline.indentation(row) * TopicPane::arrowWidth / 2;
}

// Draws a row of the list as a level of an outline: the row's background as
// the style draws it, the arrow of a topic with sub-topics, the text without
// its indentation blanks at the place of its level.
class OutlineDelegate : public QStyledItemDelegate {
 public:
  explicit OutlineDelegate(TopicPane* pane) : QStyledItemDelegate(pane), pane_(pane) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const TopicOutline& outline = pane_->outline();
    const int row = index.row();
    const int left = opt.rect.left() + levelOffset(outline, row);
    if (outline.hasChildren(row) && !pane_->isFiltering()) {
      QStyleOption arrow;
      arrow.rect = QRect(left, opt.rect.top(), TopicPane::arrowWidth, opt.rect.height());
      arrow.palette = opt.palette;
      arrow.state = opt.state;
      style->drawPrimitive(
          pane_->isExpanded(row) ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight, &arrow,
          painter, widget);
    }
    const QRect textRect = opt.rect.adjusted(left - opt.rect.left() + TopicPane::arrowWidth + 2, 0, -2, 0);
    const QString shown = text.mid(outline.indentation(row));
    const bool selected = opt.state & QStyle::State_Selected;
    style->drawItemText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, opt.palette,
                        opt.state & QStyle::State_Enabled,
                        opt.fontMetrics.elidedText(shown, Qt::ElideRight, textRect.width()),
                        selected ? QPalette::HighlightedText : QPalette::Text);
  }

 private:
  TopicPane* pane_;
};

}  // namespace

TopicPane::TopicPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("topicPane"));
  filterEdit_ = new QLineEdit(this);
  filterEdit_->setObjectName(QStringLiteral("Edit_filter"));
  filterEdit_->setPlaceholderText(QStringLiteral("Filter topics (Ctrl+L)"));
  filterEdit_->setAccessibleName(QStringLiteral("Filter topics"));
  filterEdit_->setClearButtonEnabled(true);
  filterEdit_->setFixedHeight(filterHeight);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ListBox1"));
  list_->setAccessibleName(QStringLiteral("Topics"));
  list_->setUniformItemSizes(true);
  list_->setItemDelegate(new OutlineDelegate(this));
  setTabOrder(filterEdit_, list_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(filterGap);
  layout->addWidget(filterEdit_);
  layout->addWidget(list_, 1);

  connect(filterEdit_, &QLineEdit::textChanged, this, &TopicPane::applyRows);
  filterEdit_->installEventFilter(this);
  list_->installEventFilter(this);
  list_->viewport()->installEventFilter(this);
}

void TopicPane::setTopics(const QStringList& texts) {
  list_->clear();
  list_->addItems(texts);
  outline_ = TopicOutline(texts);
  collapsed_.clear();
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* item = list_->item(row);
    // A topic too long for the list reads whole in its tool tip.
    item->setToolTip(item->text().trimmed());
    updateItemDescription(row);
  }
  applyRows();
}

void TopicPane::focusFilter() {
  filterEdit_->setFocus(Qt::ShortcutFocusReason);
  filterEdit_->selectAll();
}

void TopicPane::setExpanded(int row, bool expanded) {
  if (!outline_.hasChildren(row) || isExpanded(row) == expanded) return;
  if (expanded)
    collapsed_.remove(row);
  else
    collapsed_.insert(row);
  updateItemDescription(row);
  applyRows();
}

void TopicPane::reveal(int row) {
  bool changed = false;
  for (qsizetype up = outline_.parent(row); up >= 0; up = outline_.parent(up))
    if (collapsed_.remove(up)) {
      updateItemDescription(int(up));
      changed = true;
    }
  if (changed) applyRows();
}

bool TopicPane::isFiltering() const { return !filterEdit_->text().trimmed().isEmpty(); }

QRect TopicPane::arrowRect(int row) const {
  QListWidgetItem* item = list_->item(row);
  if (!item || item->isHidden() || !outline_.hasChildren(row) || isFiltering()) return QRect();
  const QRect rect = list_->visualItemRect(item);
  return QRect(rect.left() + levelOffset(outline_, row), rect.top(), arrowWidth, rect.height());
}

void TopicPane::applyRows() {
  const QList<bool> shown = outline_.shownRows(collapsed_, filterEdit_->text());
  for (int row = 0; row < list_->count() && row < shown.size(); ++row)
    if (list_->isRowHidden(row) == shown[row]) list_->setRowHidden(row, !shown[row]);
  list_->viewport()->update();
}

// A screen reader reads the topic without its indentation blanks, and
// whether its sub-topics are shown.
void TopicPane::updateItemDescription(int row) {
  QListWidgetItem* item = list_->item(row);
  if (!item) return;
  // The blank row shows the help from its top.
  const QString text = item->text().trimmed();
  item->setData(Qt::AccessibleTextRole, text.isEmpty() ? QStringLiteral("Top of the help") : text);
  if (outline_.hasChildren(row))
    item->setData(Qt::AccessibleDescriptionRole,
                  isExpanded(row) ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
}

bool TopicPane::handleListKey(int key) {
  const int row = list_->currentRow();
  if (row < 0 || isFiltering()) return false;
  if (key == Qt::Key_Left) {
    // A level folds; from a folded or final one the parent is next.
    if (outline_.hasChildren(row) && isExpanded(row)) {
      setExpanded(row, false);
    } else if (const qsizetype up = outline_.parent(row); up >= 0) {
      list_->setCurrentRow(int(up));
    }
    return true;
  }
  if (key == Qt::Key_Right && outline_.hasChildren(row)) {
    if (!isExpanded(row)) {
      setExpanded(row, true);
    } else {
      for (int next = row + 1; next < list_->count(); ++next)
        if (!list_->isRowHidden(next) && outline_.parent(next) == row) {
          list_->setCurrentRow(next);
          break;
        }
    }
    return true;
  }
  return false;
}

bool TopicPane::handleFilterKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (const qsizetype row = outline_.firstMatch(filterEdit_->text()); row >= 0)
        emit topicChosen(int(row));
      return true;
    case Qt::Key_Escape: filterEdit_->clear(); return true;
    case Qt::Key_Down: list_->setFocus(Qt::TabFocusReason); return true;
    default: return false;
  }
}

bool TopicPane::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == filterEdit_) {
    // Esc clears a filter before it presses the window's Stop.
    if (type == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !filterEdit_->text().isEmpty()) {
      event->accept();
      return true;
    }
    if (type == QEvent::KeyPress && handleFilterKey(static_cast<QKeyEvent*>(event)->key())) return true;
  } else if (watched == list_ && type == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier && handleListKey(key->key())) return true;
  } else if (watched == list_->viewport() &&
             (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
              type == QEvent::MouseButtonDblClick)) {
    // A press on an arrow folds or unfolds; it neither selects nor shows
    // the topic, and its release and double click go no further.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    QListWidgetItem* item = list_->itemAt(at);
    const int row = item ? list_->row(item) : -1;
    if (row >= 0 && arrowRect(row).contains(at)) {
      if (type == QEvent::MouseButtonPress) setExpanded(row, !isExpanded(row));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace Vaskhelp
