// The survey archive in the window: downloads and opened data files archived by themselves
// (once), the sample data and changed files never, a failure said and queued for the next
// start; the archive window's search, open, export, delete and settings page. Each case has
// an SQLite archive of its own, named by KELPRA_ARCHIVE.
#include "archive/archive_queue.h"
#include "support/app_fixture.h"
#include "support/archive_surveys.h"
#include "support/test_helpers.h"
#include "ui/archive_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace kelpra;
using namespace kelpra::test;

namespace {

// The ways records come into the session.
enum class Fill { Download, File, SingleRecordFile, SampleSet, SampleFile, ChangedFile };

void fill(AppFixture &f, Fill how)
{
    if (how == Fill::Download) {
        QList<QByteArray> replies{QByteArray("GMDSS TESTER S/N 042 rev 1.4\0\0", 30)};
        for (int k = 1; k <= 16; ++k)
            replies << (k == 2 ? kOdd : call({27, 30, k, 34, 50}));
        f.session().acceptDownload(replies, QStringLiteral("COM1"), QStringLiteral("/dev/ttyUSB0"));
        return;
    }
    if (how == Fill::SampleSet)
        return control<QPushButton>(f.downloadWindow(), "Button1")->click(); // "Emulation"
    // Saved by this program; a changed file has a station byte altered after the checksum.
    const bool full = how == Fill::File || how == Fill::ChangedFile;
    QByteArray bytes = dataFileBytes(full ? QList<QByteArray>{kPass, kOdd, kFail} : QList<QByteArray>{kOdd},
                                     station(kMaria), how == Fill::SampleFile);
    if (how == Fill::ChangedFile)
        bytes.replace("Thrane", "Thrand");
    const QString path = writeHere(full ? QStringLiteral("alldata.bin") : QStringLiteral("data.bin"), bytes);
    QVERIFY(!path.isEmpty());
    f.prompts.expectOpenFile(path);
    if (how == Fill::ChangedFile) // opened all the same
        f.prompts.expectQuestion(changedFileQuestion(QStringLiteral("alldata.bin")), 0);
    f.mainWindow().files().openData();
}

ArchiveLocation archive()
{
    return *parseArchiveLocation(qEnvironmentVariable(kArchiveEnvironment)).location;
}

// searchedSurveys() and these in the archive; their ids, in that order.
QList<qint64> fillArchive(const QList<Survey> &more = {})
{
    QList<qint64> ids;
    for (const Survey &s : searchedSurveys() + more)
        ids << archiveSurvey(s, archive(), here(QStringLiteral("unused-queue.json"))).id;
    return ids;
}

QStringList column(const QTableWidget &table, int col)
{
    QStringList texts;
    for (int row = 0; row < table.rowCount(); ++row)
        texts << table.item(row, col)->text();
    return texts;
}

QString note(AppFixture &f)
{
    const auto *label = control<QLabel>(f.mainWindow(), "ArchiveNote");
    return label->isHidden() ? QString() : label->text();
}

QString status(ArchiveWindow &w)
{
    return control<QLabel>(w, "ArchiveStatus")->text();
}

// Shows the archive window through its menu item, which searches, and waits for the list.
ArchiveWindow &showArchiveWindow(AppFixture &f)
{
    QAction *item = control<QAction>(f.mainWindow(), "SurveyArchive1");
    if (!control<QMenu>(f.mainWindow(), "F")->actions().contains(item))
        qFatal("Survey archive is not in the File menu");
    item->trigger();
    if (!f.archiveSettled())
        qFatal("the archive does not answer");
    return f.archiveWindow();
}

} // namespace

Q_DECLARE_METATYPE(Fill)

class TestArchiveWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<WorkingDirectory> dir_;

private Q_SLOTS:
    void init()
    {
        dir_ = std::make_unique<WorkingDirectory>();
        QVERIFY(dir_->isValid());
        qputenv(kArchiveEnvironment, dir_->filePath(QStringLiteral("archive.sqlite")).toLocal8Bit());
        QFile::remove(archiveQueuePath());
    }

    void cleanup()
    {
        qunsetenv(kArchiveEnvironment);
        QFile::remove(archiveQueuePath());
        dir_.reset();
    }

    void archivesEachSurveyOnce_data()
    {
        QTest::addColumn<Fill>("how");
        QTest::addColumn<QString>("source"); // of the archived survey; empty: nothing archived
        QTest::newRow("download") << Fill::Download << "/dev/ttyUSB0";
        QTest::newRow("full-set file") << Fill::File << "alldata.bin";
        QTest::newRow("single-record file") << Fill::SingleRecordFile << "data.bin";
        QTest::newRow("sample set") << Fill::SampleSet << "";
        QTest::newRow("file of sample data") << Fill::SampleFile << "";
        QTest::newRow("changed file") << Fill::ChangedFile << "";
    }

    void archivesEachSurveyOnce()
    {
        QFETCH(Fill, how);
        QFETCH(QString, source);
        AppFixture f;
        // What the station fields hold when a download comes is archived with it.
        for (size_t i = 0; i < kStationFields.size(); ++i)
            f.mainWindow().setFieldText8(kStationFields[i].field, station(kMaria)[i]);
        f.session().setControllerLines(kController);
        for (int twice = 0; twice < 2; ++twice) { // the same records again: archived once
            fill(f, how);
            QVERIFY(f.archiveSettled());
        }
        KELPRA_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(note(f), QString());
        QVERIFY(!QFile::exists(archiveQueuePath()));
        const QList<SurveySummary> found = findIn(archive());
        QCOMPARE(found.size(), source.isEmpty() ? 0 : 1);
        if (source.isEmpty())
            return;
        QCOMPARE(found[0].source, source);
        const ArchivedSurvey kept = surveyIn(archive(), found[0].id);
        QCOMPARE(kept.stationHistory.size(), 1);
        QList<QByteArray> held;
        for (int slot = 1; slot <= MeasurementStore::kRecordSlots; ++slot)
            held << f.session().store().slot(slot);
        QCOMPARE(kept.recordBytes(), keptRecords(held));
        QCOMPARE(kept.identification, f.session().store().slot(0));
        QCOMPARE(kept.latest().station, station(kMaria));
        QCOMPARE(kept.latest().controller, kController);
        QCOMPARE(kept.summary.origin, how == Fill::Download ? SurveyOrigin::Download : SurveyOrigin::File);
    }

    void failureIsSaidQueuedAndArchivedAtTheNextStart()
    {
        // The archive's place is taken by a folder: a share gone, a disk not mounted.
        QVERIFY(QDir().mkdir(archive().path));
        {
            AppFixture f;
            fill(f, Fill::File);
            QVERIFY(f.archiveSettled());
            QCOMPARE(note(f), QStringLiteral("Not archived: %1: not a file").arg(archive().path));
            QVERIFY(!f.mainWindow().statusText().contains(QStringLiteral("archived")));
            // The records stay, and the survey waits.
            QCOMPARE(f.session().store().slot(2), kOdd);
            QVERIFY(QFile::exists(archiveQueuePath()));
            // Other records: the note was about those before.
            fill(f, Fill::SampleSet);
            QVERIFY(f.archiveSettled());
            QCOMPARE(note(f), QString());
            KELPRA_VERIFY_PROMPTS(f.prompts);
        }
        {
            // The next start, the archive still away: it says so, and the survey keeps waiting.
            AppFixture f;
            QVERIFY(f.archiveSettled());
            QVERIFY2(note(f).startsWith(QStringLiteral("Not archived: 1 survey of an earlier run waits: ")),
                     qPrintable(note(f)));
            QVERIFY(QFile::exists(archiveQueuePath()));
        }
        QVERIFY(QDir().rmdir(archive().path));
        {
            AppFixture f;
            QVERIFY(f.archiveSettled());
            QCOMPARE(note(f), QString());
            KELPRA_VERIFY_PROMPTS(f.prompts);
        }
        QVERIFY(!QFile::exists(archiveQueuePath()));
        const QList<SurveySummary> found = findIn(archive());
        QCOMPARE(found.size(), 1);
        QCOMPARE(surveyIn(archive(), found[0].id).recordBytes(), (QList<QByteArray>{kPass, kOdd, kFail}));
    }

    // The fields make the query; which surveys match one is the core's (test_archive).
    void searches()
    {
        fillArchive();
        AppFixture f;
        ArchiveWindow &w = showArchiveWindow(f); // everything, newest first
        const auto *table = control<QTableWidget>(w, "ArchiveTable");
        QCOMPARE(column(*table, 1), (QStringList{"Nordic 100%", "МАРИЯ", "Baltic Star"}));
        QVERIFY2(status(w).startsWith(QStringLiteral("3 surveys found in ")), qPrintable(status(w)));
        // A whole line: day archived, vessel, radio, records, verdict counts, origin.
        QStringList line;
        for (int col = 0; col < table->columnCount(); ++col)
            line << table->item(1, col)->text();
        QCOMPARE(line, (QStringList{"2024-05-24 00:00", "МАРИЯ", "Sailor 6222", "3", "2", "0", "1", "file: alldata.bin"}));

        control<QLineEdit>(w, "VesselSearch")->setText(QStringLiteral("ари"));
        control<QLineEdit>(w, "MmsiSearch")->setText(QStringLiteral("210102034"));
        control<QCheckBox>(w, "SinceCheck")->setChecked(true);
        control<QDateEdit>(w, "SinceDate")->setDate(QDate(2024, 5, 23));
        control<QCheckBox>(w, "UntilCheck")->setChecked(true);
        control<QDateEdit>(w, "UntilDate")->setDate(QDate(2024, 5, 24));
        auto *verdict = control<QComboBox>(w, "WorstVerdict");
        verdict->setCurrentIndex(verdict->findText(QStringLiteral("fail")));
        QString problem;
        const std::optional<SurveyQuery> query = w.query(&problem);
        QVERIFY2(query, qPrintable(problem));
        QCOMPARE(query->vesselPart, QStringLiteral("ари"));
        QCOMPARE(query->mmsi, QStringLiteral("210102034"));
        QCOMPARE(query->since.value_or(QDate()), QDate(2024, 5, 23));
        QCOMPARE(query->until.value_or(QDate()), QDate(2024, 5, 24));
        QCOMPARE(query->worst.value_or(CheckVerdict::Pass), CheckVerdict::Fail);
        control<QPushButton>(w, "SearchSurveys")->click();
        QVERIFY(f.archiveSettled());
        QCOMPARE(column(*table, 1), QStringList{"МАРИЯ"});
        QVERIFY2(status(w).startsWith(QStringLiteral("1 survey found in ")), qPrintable(status(w)));

        control<QLineEdit>(w, "MmsiSearch")->setText(QStringLiteral("27301234"));
        control<QPushButton>(w, "SearchSurveys")->click();
        QVERIFY(f.archiveSettled());
        QCOMPARE(table->rowCount(), 0);
        QVERIFY2(status(w).startsWith(QStringLiteral("An MMSI has nine digits.")), qPrintable(status(w)));
        KELPRA_VERIFY_PROMPTS(f.prompts);
    }

    void opensASurveyByteForByte()
    {
        const Survey in = survey(SurveyOrigin::Download, {kOdd, kFail, kWarn}, kMaria, QStringLiteral("2024-06-01T08:00:00Z"));
        const qint64 id = archiveSurvey(in, archive(), here(QStringLiteral("unused-queue.json"))).id;
        AppFixture f;
        fill(f, Fill::File); // something else on display first
        ArchiveWindow &w = showArchiveWindow(f);
        auto *table = control<QTableWidget>(w, "ArchiveTable");
        QCOMPARE(table->rowCount(), 2);
        table->selectRow(1); // the older one
        control<QPushButton>(w, "OpenSurvey")->click();
        QVERIFY(f.archiveSettled());

        const Session &s = f.session();
        QCOMPARE(s.store().slot(0), in.identification);
        for (int slot = 1; slot <= MeasurementStore::kRecordSlots; ++slot)
            QCOMPARE(s.store().slot(slot), in.records.value(slot - 1));
        QCOMPARE(s.stationLines(), in.station);
        QCOMPARE(s.origin().kind, RecordOrigin::Kind::Archive);
        QCOMPARE(note(f), QStringLiteral("Survey %1 from archive").arg(id));
        QCOMPARE(control<QLabel>(f.mainWindow(), "FileMessage")->text(), QStringLiteral("Opened from the archive: 3 records"));
        QCOMPARE(f.mainWindow().fieldText(Field::Identification), QStringLiteral("GMDSS TESTER S/N 042 rev 1.4"));

        // Saved like any other survey, and not archived again.
        f.prompts.expectSaveFile(here(QStringLiteral("again.bin")));
        QVERIFY(f.mainWindow().files().saveAllData());
        QCOMPARE(readFile(here(QStringLiteral("again.bin"))), archivedDataFile(surveyIn(archive(), id)).bytes);
        QVERIFY(f.archiveSettled());
        KELPRA_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(findIn(archive()).size(), 2);
        QCOMPARE(surveyIn(archive(), id).stationHistory.size(), 1);
    }

    void exportsSelectedSurveys()
    {
        // A second survey of one vessel on one day.
        const QList<qint64> ids = fillArchive(
            {survey(SurveyOrigin::File, {kWarn}, "Baltic Star", QStringLiteral("2024-05-23T08:00:00Z"))});
        AppFixture f;
        ArchiveWindow &w = showArchiveWindow(f);
        auto *table = control<QTableWidget>(w, "ArchiveTable");
        QCOMPARE(table->rowCount(), 4);

        // Cancelled at the second name: nothing is written.
        table->selectAll();
        f.prompts.expectSaveFile(here(QStringLiteral("first.bin")));
        f.prompts.expectSaveFile(QString());
        control<QPushButton>(w, "ExportSurveys")->click();
        QVERIFY(f.archiveSettled());
        QVERIFY(!QFile::exists(here(QStringLiteral("first.bin"))));
        KELPRA_VERIFY_PROMPTS(f.prompts);

        f.prompts.shown.clear();
        const QStringList names{"nordic.bin", "maria.bin", "baltic.bin", "baltic2.bin"};
        for (const QString &name : names)
            f.prompts.expectSaveFile(here(name));
        control<QPushButton>(w, "ExportSurveys")->click();
        QVERIFY(f.archiveSettled());
        KELPRA_VERIFY_PROMPTS(f.prompts);
        QStringList proposed;
        for (const ScriptedPrompts::Shown &shown : f.prompts.shown)
            proposed << shown.setup.proposedName;
        QCOMPARE(proposed, (QStringList{"Nordic_100%_2024-05-30", "МАРИЯ_2024-05-24", "Baltic_Star_2024-05-23",
                                        "Baltic_Star_2024-05-23_2"}));
        const QList<qint64> newestFirst{ids[2], ids[1], ids[0], ids[3]};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(readFile(here(names[i])), archivedDataFile(surveyIn(archive(), newestFirst[i])).bytes);
        QVERIFY(status(w).startsWith(QStringLiteral("Exported to nordic.bin, ")));
    }

    void deletesAfterAsking()
    {
        fillArchive();
        AppFixture f;
        ArchiveWindow &w = showArchiveWindow(f);
        const QString question = QStringLiteral(
            "Delete 1 survey from the archive? Its records and every version of its station data are deleted for good.");
        control<QTableWidget>(w, "ArchiveTable")->selectRow(0);
        f.prompts.expectQuestion(question, 1); // Cancel
        control<QPushButton>(w, "DeleteSurveys")->click();
        QVERIFY(f.archiveSettled());
        QCOMPARE(findIn(archive()).size(), 3);

        f.prompts.expectQuestion(question, 0); // Delete
        control<QPushButton>(w, "DeleteSurveys")->click();
        QVERIFY(f.archiveSettled());
        KELPRA_VERIFY_PROMPTS(f.prompts);
        QCOMPARE(findIn(archive()).size(), 2);
        QCOMPARE(column(*control<QTableWidget>(w, "ArchiveTable"), 1), (QStringList{"МАРИЯ", "Baltic Star"}));
        QVERIFY(status(w).startsWith(QStringLiteral("1 survey deleted; 2 surveys found")));
    }

    void settingsPage()
    {
        AppFixture f;
        ArchiveWindow &w = showArchiveWindow(f);
        control<QPushButton>(w, "ArchiveSettingsButton")->click();
        ArchiveSettingsPage &page = w.settingsPage();
        QVERIFY(page.isVisible());
        // KELPRA_ARCHIVE is set: the page says that it wins.
        const auto *environmentNote = control<QLabel>(page, "EnvironmentNote");
        QVERIFY(!environmentNote->isHidden());
        QVERIFY(environmentNote->text().startsWith(QStringLiteral("KELPRA_ARCHIVE is set")));

        // Another file with surveys in it, and no KELPRA_ARCHIVE.
        const QString team = here(QStringLiteral("team.sqlite"));
        qputenv(kArchiveEnvironment, team.toLocal8Bit());
        fillArchive();
        qunsetenv(kArchiveEnvironment);
        page.reload();
        QVERIFY(environmentNote->isHidden());
        auto *location = control<QLineEdit>(page, "ArchiveLocation");
        // A password is never saved.
        location->setText(QStringLiteral("postgresql://eng:secret@server/kelpra"));
        f.prompts.expectError(QStringLiteral("The archive location is not saved: the address holds a password; keep it "
                                             "in ~/.pgpass or PGPASSWORD instead."));
        control<QPushButton>(page, "SaveArchiveSettings")->click();
        QVERIFY(page.isVisible());
        QCOMPARE(archiveLocationSetting(), QString());

        // Saved: the window lists what is there, and downloads go there too.
        location->setText(team);
        control<QPushButton>(page, "SaveArchiveSettings")->click();
        QVERIFY(!page.isVisible());
        QCOMPARE(archiveLocationSetting(), team);
        QVERIFY(f.archiveSettled());
        QCOMPARE(control<QTableWidget>(w, "ArchiveTable")->rowCount(), 3);
        fill(f, Fill::Download);
        QVERIFY(f.archiveSettled());
        QCOMPARE(control<QTableWidget>(w, "ArchiveTable")->rowCount(), 4);
        KELPRA_VERIFY_PROMPTS(f.prompts);
        QVERIFY(!setArchiveLocationSetting(QString()));
    }
};

QTEST_MAIN(TestArchiveWindow)
#include "test_archive_window.moc"
