// The viewer's test probe: when the environment variable VASKHELP_PROBE
// names a file, the viewer writes its state there as one JSON object after
// each change that tests look at. Without the variable nothing is written.
// The reader's state (the hit's position, the filter, the topics left out)
// is written only when there is some.
#pragma once

#include <QString>

namespace Vaskhelp {

class TestProbe {
 public:
  static constexpr char environmentVariable[] = "VASKHELP_PROBE";

  // What the probe file holds, besides the process id.
  struct State {
    QString caption;
    QString url;       // of the page shown
    QString label;     // the search label
    QString position;  // the current mark's position in the search box ("3 of 9"), if any
    QString filter;    // the topic filter's text, if any
    int topics = 0;
    int hiddenTopics = 0;  // rows of the list the filter and the folding leave out, if any
    int marks = 0;         // search marks in the page
    int interval = 0;      // of the poll timer, in milliseconds
  };

  // The probe named by the environment, or one that writes nothing.
  static TestProbe fromEnvironment();
  explicit TestProbe(const QString& path = QString()) : path_(path) {}

  bool isEnabled() const { return !path_.isEmpty(); }
  const QString& path() const { return path_; }

  // Replaces the file whole (written beside it, then renamed into place), so
  // a reader sees the old state or the new one. False when it could not.
  bool write(const State& state) const;

 private:
  QString path_;
};

}  // namespace Vaskhelp
