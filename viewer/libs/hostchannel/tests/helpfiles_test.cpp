// The help files' paths from the names a host control file gives.
#include "hostchannel/helpfiles.h"

#include "util/filenames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Vaskhelp::HelpFileNames;

class HelpFilesTest : public QObject {
  Q_OBJECT

 private slots:
  // A folder named without its trailing slash is that folder; a name that
  // is no folder is joined to the file names as written.
  void folderWithOrWithoutItsSlash() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("help-html")));
    QFile file(dir.filePath(QStringLiteral("plain")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString base = dir.path() + u'/';
    struct Row {
      QString folder;
      QString helpFile;
    };
    for (const Row& r : {
             Row{base + "help-html", base + "help-html/vaskhelp.htm"},
             Row{base + "help-html/", base + "help-html/vaskhelp.htm"},
             Row{base + "help-", base + "help-vaskhelp.htm"},
             Row{base + "missing", base + "missingvaskhelp.htm"},
             Row{base + "plain", base + "plainvaskhelp.htm"},
             Row{QString(), Vaskhelp::Util::programFolder() + "vaskhelp.htm"},
         }) {
      HelpFileNames names;
      names.folder = r.folder;
      const auto paths = names.paths();
      QCOMPARE(paths.helpFile, r.helpFile);
      QCOMPARE(paths.indexFile, r.helpFile.chopped(3) + "idx");
      QCOMPARE(paths.numbersFile, r.helpFile.chopped(3) + "num");
    }
  }

  // A relative folder is looked for in the program folder.
  void relativeFolder() {
    const QString name = QStringLiteral("helpfiles_test_folder");
    QDir program(Vaskhelp::Util::programFolder());
    QVERIFY(program.mkpath(name));
    HelpFileNames names;
    names.folder = name;
    QCOMPARE(names.paths().helpFile, Vaskhelp::Util::programFolder() + name + "/vaskhelp.htm");
    QVERIFY(program.rmdir(name));
    QCOMPARE(names.paths().helpFile, Vaskhelp::Util::programFolder() + name + "vaskhelp.htm");
  }
};

QTEST_GUILESS_MAIN(HelpFilesTest)
#include "helpfiles_test.moc"
