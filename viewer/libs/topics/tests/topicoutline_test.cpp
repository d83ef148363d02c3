// The levels of the topic list from its indentation: parents, folding and
// the filter, as tables.
#include "topics/topicoutline.h"

#include <gtest/gtest.h>

#include <vector>

using Vaskhelp::TopicOutline;

namespace {

// The fixture's list, and a deeper one with a blank row and tabs.
const QStringList kFixture{"Intro", "  Main Screen", "  Demo Appdemo1 Operation", "    A  B",
                           "",      "  main screen"};
const QStringList kDeeper{"One", "  Two", "    Three", "\tTab", "  ", "Four", "      Deep", "  Five"};

std::vector<int> shown(const TopicOutline& outline, const QSet<qsizetype>& collapsed, const QString& filter) {
  std::vector<int> rows;
  const QList<bool> flags = outline.shownRows(collapsed, filter);
  for (qsizetype row = 0; row < flags.size(); ++row)
    if (flags[row]) rows.push_back(int(row));
  return rows;
}

TEST(TopicOutlineTest, ParentsComeFromTheIndentation) {
  struct Case {
    QStringList texts;
    std::vector<int> parents;
    std::vector<bool> hasChildren;
  };
  for (const Case& c : {
           Case{kFixture, {-1, 0, 0, 2, -1, 0}, {true, false, true, false, false, false}},
           // A tab is one step; a blank row stands alone and ends nothing;
           // a row indented by more than one step is a child all the same.
           Case{kDeeper, {-1, 0, 1, 0, -1, -1, 5, 5}, {true, true, false, false, false, true, false, false}},
           Case{{}, {}, {}},
       }) {
    const TopicOutline outline(c.texts);
    ASSERT_EQ(outline.size(), qsizetype(c.parents.size()));
    for (qsizetype row = 0; row < outline.size(); ++row) {
      EXPECT_EQ(outline.parent(row), c.parents[row]) << row;
      EXPECT_EQ(outline.hasChildren(row), c.hasChildren[row]) << row;
    }
  }
  const TopicOutline outline(kFixture);
  EXPECT_EQ(outline.indentation(3), 4);
  EXPECT_EQ(outline.parent(99), -1);
  EXPECT_FALSE(outline.hasChildren(-1));
}

TEST(TopicOutlineTest, FoldingHidesTheRowsBelow) {
  const TopicOutline outline(kDeeper);
  struct Case {
    QSet<qsizetype> collapsed;
    std::vector<int> rows;
  };
  for (const Case& c : {
           Case{{}, {0, 1, 2, 3, 4, 5, 6, 7}}, Case{{1}, {0, 1, 3, 4, 5, 6, 7}}, Case{{0}, {0, 4, 5, 6, 7}},
           // A row folded inside a folded one stays folded when the outer opens.
           Case{{0, 1}, {0, 4, 5, 6, 7}}, Case{{5}, {0, 1, 2, 3, 4, 5}},
           Case{{2, 4}, {0, 1, 2, 3, 4, 5, 6, 7}},  // rows without sub-topics fold nothing
       })
    EXPECT_EQ(shown(outline, c.collapsed, QString()), c.rows);
}

TEST(TopicOutlineTest, TheFilterKeepsMatchesAndTheirParents) {
  const TopicOutline outline(kFixture);
  struct Case {
    QString filter;
    std::vector<int> rows;
    int first;
  };
  for (const Case& c : {
           Case{"main", {0, 1, 5}, 1},   // letter case ignored, the parent kept
           Case{"a  b", {0, 2, 3}, 3},   // two blanks, as written
           Case{"  B  ", {0, 2, 3}, 3},  // the filter trimmed
           Case{"DEMO", {0, 2}, 2}, Case{"intro", {0}, 0}, Case{"nothing like it", {}, -1},
           Case{"   ", {0, 1, 2, 3, 4, 5}, -1},  // a blank filter filters nothing
       }) {
    // Folding does not hide a match; a blank filter leaves the folding.
    const bool blank = c.filter.trimmed().isEmpty();
    const std::vector<int> folded = blank ? std::vector<int>{0, 4} : c.rows;
    EXPECT_EQ(shown(outline, {0, 2}, c.filter), folded) << c.filter.toStdString();
    EXPECT_EQ(shown(outline, {}, c.filter), c.rows) << c.filter.toStdString();
    EXPECT_EQ(outline.firstMatch(c.filter), c.first) << c.filter.toStdString();
  }
}

}  // namespace
