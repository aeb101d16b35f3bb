// The survey archive in the window: every download and every data file opened archived by
// itself (once), the sample data and changed files never, a failure said and queued for the
// next start; and the archive window's search, open, export and delete, and its settings
// page. Each case has an SQLite archive of its own, named by KELPRA_ARCHIVE.
#include "archive/archive_queue.h"
#include "data/measurement_store.h"
#include "data/sample_set.h"
#include "files/data_file.h"
#include "files/file_io.h"
#include "support/app_fixture.h"
#include "support/archive_surveys.h"
#include "support/test_helpers.h"
#include "ui/archive_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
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

const StationLines kStation{"Sailor 6222", "SN-1", "Thrane", "\xCC\xC0\xD0\xC8\xDF", "Owner", "5000 t", "Riga", "+371"};

QString here(const QString &name)
{
    return QDir::current().absoluteFilePath(name);
}

// A data file of these records saved by this program, with kStation; `sample` marks it as
// sample data, `changed` alters a station byte after the checksum was taken.
QString dataFile(const QString &name, const QList<QByteArray> &records, bool sample = false, bool changed = false)
{
    QByteArray bytes;
    if (records.size() == 1) {
        bytes = buildSingleRecordFile(records[0], kStation, sample).bytes;
    } else {
        MeasurementStore store;
        for (int i = 0; i < records.size(); ++i)
            store.setSlot(i + 1, records[i]);
        bytes = buildFullSetFile(store, kStation).bytes;
    }
    if (changed)
        bytes.replace("Thrane", "Thrand");
    return writeWholeFile(here(name), bytes) ? QString() : here(name);
}

QList<QByteArray> downloadReplies()
{
    QList<QByteArray> replies{QByteArray("GMDSS TESTER S/N 042 rev 1.4\0\0", 30)};
    for (int k = 1; k <= 16; ++k)
        replies << (k == 2 ? kOdd : call({27, 30, k, 34, 50}));
    return replies;
}

void fill(AppFixture &f, Fill how)
{
    const auto open = [&f](const QString &path, bool changed = false) {
        QVERIFY(!path.isEmpty());
        f.prompts.expectOpenFile(path);
        if (changed) // opened all the same
            f.prompts.expectQuestion(changedFileQuestion(QFileInfo(path).fileName()), 0);
        f.mainWindow().files().openData();
    };
    switch (how) {
    case Fill::Download:
        f.session().acceptDownload(downloadReplies(), QStringLiteral("COM1"), QStringLiteral("/dev/ttyUSB0"));
        break;
    case Fill::File:
        open(dataFile(QStringLiteral("alldata.bin"), {kPass, kOdd, kFail}));
        break;
    case Fill::SingleRecordFile:
        open(dataFile(QStringLiteral("data.bin"), {kOdd}));
        break;
    case Fill::SampleSet:
        control<QPushButton>(f.downloadWindow(), "Button1")->click(); // "Emulation"
        break;
    case Fill::SampleFile:
        open(dataFile(QStringLiteral("sample.bin"), {kPass}, true));
        break;
    case Fill::ChangedFile:
        open(dataFile(QStringLiteral("changed.bin"), {kPass, kWarn}, false, true), true);
        break;
    }
}

QString archivePath()
{
    return qEnvironmentVariable(kArchiveEnvironment);
}

ArchiveLocation archiveLocation()
{
    return *parseArchiveLocation(archivePath()).location;
}

QList<SurveySummary> archived()
{
    return findIn(archiveLocation());
}

ArchivedSurvey archivedSurvey(qint64 id)
{
    ArchivedSurvey survey;
    if (auto archive = openArchive(archiveLocation()))
        archive->survey(id, &survey);
    return survey;
}

// searchedSurveys() in the archive; their ids, in that order.
QList<qint64> fillArchive()
{
    QList<qint64> ids;
    for (const Survey &s : searchedSurveys())
        ids << archiveSurvey(s, archiveLocation(), here(QStringLiteral("unused-queue.json"))).id;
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
private Q_SLOTS:
    void init();
    void cleanup();

    void archivesEachSurveyOnce_data();
    void archivesEachSurveyOnce();
    void failureIsSaidQueuedAndArchivedAtTheNextStart();
    void searches_data();
    void searches();
    void opensASurveyByteForByte();
    void exportsSelectedSurveys();
    void deletesAfterAsking();
    void settingsPage();

private:
    std::unique_ptr<WorkingDirectory> dir_;
};

void TestArchiveWindow::init()
{
    dir_ = std::make_unique<WorkingDirectory>();
    QVERIFY(dir_->isValid());
    qputenv(kArchiveEnvironment, dir_->filePath(QStringLiteral("archive.sqlite")).toLocal8Bit());
    QFile::remove(archiveQueuePath());
}

void TestArchiveWindow::cleanup()
{
    qunsetenv(kArchiveEnvironment);
    QFile::remove(archiveQueuePath());
    dir_.reset();
}

void TestArchiveWindow::archivesEachSurveyOnce_data()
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

void TestArchiveWindow::archivesEachSurveyOnce()
{
    QFETCH(Fill, how);
    QFETCH(QString, source);
    AppFixture f;
    // What the station fields hold when a download comes is archived with it.
    for (size_t i = 0; i < kStation.size(); ++i)
        f.mainWindow().setFieldText8(kStationFields[i].field, kStation[i]);
    f.session().setControllerLines({"Survey Co", "+1 555", "Harbour 2", "Ivan Petrov"});
    fill(f, how);
    QVERIFY(f.archiveSettled());
    fill(f, how); // the same records again
    QVERIFY(f.archiveSettled());
    KELPRA_VERIFY_PROMPTS(f.prompts);

    QCOMPARE(note(f), QString());
    QVERIFY(!QFile::exists(archiveQueuePath()));
    const QList<SurveySummary> found = archived();
    if (source.isEmpty()) {
        QVERIFY(found.isEmpty());
        return;
    }
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].source, source);
    const ArchivedSurvey kept = archivedSurvey(found[0].id);
    QCOMPARE(kept.stationHistory.size(), 1);
    QList<QByteArray> held;
    for (int slot = 1; slot <= MeasurementStore::kRecordSlots; ++slot)
        held << f.session().store().slot(slot);
    QCOMPARE(kept.recordBytes(), keptRecords(held));
    QCOMPARE(kept.identification, f.session().store().slot(0));
    QCOMPARE(kept.latest().station, kStation);
    QCOMPARE(kept.latest().controller, f.session().controllerLines());
    QCOMPARE(kept.summary.origin, how == Fill::Download ? SurveyOrigin::Download : SurveyOrigin::File);
}

void TestArchiveWindow::failureIsSaidQueuedAndArchivedAtTheNextStart()
{
    // The archive's place is taken by a folder: a share gone, a disk not mounted.
    QVERIFY(QDir().mkdir(archivePath()));
    {
        AppFixture f;
        fill(f, Fill::File);
        QVERIFY(f.archiveSettled());
        QCOMPARE(note(f), QStringLiteral("Not archived: %1: not a file").arg(archivePath()));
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
    QVERIFY(QDir().rmdir(archivePath()));
    {
        AppFixture f;
        QVERIFY(f.archiveSettled());
        QCOMPARE(note(f), QString());
        KELPRA_VERIFY_PROMPTS(f.prompts);
    }
    QVERIFY(!QFile::exists(archiveQueuePath()));
    const QList<SurveySummary> found = archived();
    QCOMPARE(found.size(), 1);
    QCOMPARE(archivedSurvey(found[0].id).recordBytes(), (QList<QByteArray>{kPass, kOdd, kFail}));
}

void TestArchiveWindow::searches_data()
{
    QTest::addColumn<QString>("vessel");
    QTest::addColumn<QString>("mmsi");
    QTest::addColumn<QDate>("since"); // null: not set
    QTest::addColumn<QDate>("until");
    QTest::addColumn<QString>("worst"); // "any", "pass", "warn", "fail"
    QTest::addColumn<QStringList>("vessels"); // newest first
    QTest::addColumn<QString>("status");
    const QDate none;
    const QString three = QStringLiteral("3 surveys found in ");
    QTest::newRow("everything") << "" << "" << none << none << "any"
                                << QStringList{"Nordic 100%", "МАРИЯ", "Baltic Star"} << three;
    QTest::newRow("Cyrillic part, lower case") << "ари" << "" << none << none << "any" << QStringList{"МАРИЯ"}
                                               << "1 survey found in ";
    QTest::newRow("MMSI of one record") << "" << "210102034" << none << none << "any" << QStringList{"МАРИЯ"}
                                        << "1 survey found in ";
    QTest::newRow("days, both included") << "" << "" << QDate(2024, 5, 23) << QDate(2024, 5, 24) << "any"
                                         << QStringList{"МАРИЯ", "Baltic Star"} << "2 surveys found in ";
    QTest::newRow("worst warn") << "" << "" << none << none << "warn" << QStringList{"Baltic Star"}
                                << "1 survey found in ";
    QTest::newRow("nothing") << "Pacific" << "" << none << none << "any" << QStringList{} << "0 surveys found in ";
    QTest::newRow("MMSI too short") << "" << "27301234" << none << none << "any" << QStringList{}
                                    << "An MMSI has nine digits.";
}

void TestArchiveWindow::searches()
{
    QFETCH(QString, vessel);
    QFETCH(QString, mmsi);
    QFETCH(QDate, since);
    QFETCH(QDate, until);
    QFETCH(QString, worst);
    QFETCH(QStringList, vessels);
    QFETCH(QString, status);
    fillArchive();
    AppFixture f;
    ArchiveWindow &w = showArchiveWindow(f);
    control<QLineEdit>(w, "VesselSearch")->setText(vessel);
    control<QLineEdit>(w, "MmsiSearch")->setText(mmsi);
    control<QCheckBox>(w, "SinceCheck")->setChecked(since.isValid());
    control<QDateEdit>(w, "SinceDate")->setDate(since);
    control<QCheckBox>(w, "UntilCheck")->setChecked(until.isValid());
    control<QDateEdit>(w, "UntilDate")->setDate(until);
    auto *verdict = control<QComboBox>(w, "WorstVerdict");
    verdict->setCurrentIndex(verdict->findText(worst));
    control<QPushButton>(w, "SearchSurveys")->click();
    QVERIFY(f.archiveSettled());
    const auto *table = control<QTableWidget>(w, "ArchiveTable");
    QCOMPARE(column(*table, 1), vessels);
    QVERIFY2(control<QLabel>(w, "ArchiveStatus")->text().startsWith(status),
             qPrintable(control<QLabel>(w, "ArchiveStatus")->text()));
    if (vessels.size() == 3) {
        // A whole line: day archived, vessel, radio, records, verdict counts, origin.
        QStringList line;
        for (int col = 0; col < table->columnCount(); ++col)
            line << table->item(1, col)->text();
        QCOMPARE(line, (QStringList{"2024-05-24 00:00", "МАРИЯ", "Sailor 6222", "3", "2", "0", "1", "file: alldata.bin"}));
    }
    KELPRA_VERIFY_PROMPTS(f.prompts);
}

void TestArchiveWindow::opensASurveyByteForByte()
{
    const Survey in = survey(SurveyOrigin::Download, {kOdd, kFail, kWarn}, "\xCC\xC0\xD0\xC8\xDF",
                             QStringLiteral("2024-06-01T08:00:00Z"));
    const ArchiveOutcome outcome = archiveSurvey(in, archiveLocation(), here(QStringLiteral("unused-queue.json")));
    QCOMPARE(outcome.result, ArchiveOutcome::Result::Added);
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
    QCOMPARE(s.viewableRecords(), 3);
    QCOMPARE(note(f), QStringLiteral("Survey %1 from archive").arg(outcome.id));
    QCOMPARE(control<QLabel>(f.mainWindow(), "FileMessage")->text(), QStringLiteral("Opened from the archive: 3 records"));
    QCOMPARE(f.mainWindow().fieldText(Field::Identification), QStringLiteral("GMDSS TESTER S/N 042 rev 1.4"));

    // Like any other survey: saved and exported as a protocol; not archived again.
    f.prompts.expectSaveFile(here(QStringLiteral("again.bin")));
    QVERIFY(f.mainWindow().files().saveAllData());
    QCOMPARE(readFile(here(QStringLiteral("again.bin"))), archivedDataFile(archivedSurvey(outcome.id)).bytes);
    f.prompts.expectSaveFile(here(QStringLiteral("protocol.pdf")));
    f.mainWindow().reports().exportProtocolPdf();
    QVERIFY(readFile(here(QStringLiteral("protocol.pdf"))).startsWith("%PDF"));
    QVERIFY(f.archiveSettled());
    KELPRA_VERIFY_PROMPTS(f.prompts);
    QCOMPARE(archived().size(), 2);
    QCOMPARE(archivedSurvey(outcome.id).stationHistory.size(), 1);
}

void TestArchiveWindow::exportsSelectedSurveys()
{
    const QList<qint64> ids = fillArchive();
    // A second survey of one vessel on one day.
    archiveSurvey(survey(SurveyOrigin::File, {kWarn}, "Baltic Star", QStringLiteral("2024-05-23T08:00:00Z")),
                  archiveLocation(), here(QStringLiteral("unused-queue.json")));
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
    for (int i = 0; i < 3; ++i) {
        const ArchivedSurvey kept = archivedSurvey(ids[2 - i]);
        QCOMPARE(readFile(here(names[i])), archivedDataFile(kept).bytes);
        const DataFileParse back = parseDataFile(readFile(here(names[i])));
        QVERIFY(back.file);
        QCOMPARE(back.file->records, kept.recordBytes());
    }
    QVERIFY(control<QLabel>(w, "ArchiveStatus")->text().startsWith(QStringLiteral("Exported to nordic.bin, ")));
}

void TestArchiveWindow::deletesAfterAsking()
{
    const QList<qint64> ids = fillArchive();
    AppFixture f;
    ArchiveWindow &w = showArchiveWindow(f);
    auto *table = control<QTableWidget>(w, "ArchiveTable");
    const QString question = QStringLiteral(
        "Delete 1 survey from the archive? Its records and every version of its station data are deleted for good.");
    table->selectRow(0);
    f.prompts.expectQuestion(question, 1); // Cancel
    control<QPushButton>(w, "DeleteSurveys")->click();
    QVERIFY(f.archiveSettled());
    QCOMPARE(archived().size(), 3);

    f.prompts.expectQuestion(question, 0); // Delete
    control<QPushButton>(w, "DeleteSurveys")->click();
    QVERIFY(f.archiveSettled());
    KELPRA_VERIFY_PROMPTS(f.prompts);
    QList<qint64> left;
    for (const SurveySummary &s : archived())
        left << s.id;
    QCOMPARE(left, (QList<qint64>{ids[1], ids[0]}));
    QCOMPARE(column(*table, 1), (QStringList{"МАРИЯ", "Baltic Star"}));
    QVERIFY(control<QLabel>(w, "ArchiveStatus")->text().startsWith(QStringLiteral("1 survey deleted; 2 surveys found")));
}

void TestArchiveWindow::settingsPage()
{
    AppFixture f;
    ArchiveWindow &w = showArchiveWindow(f);
    control<QPushButton>(w, "ArchiveSettingsButton")->click();
    ArchiveSettingsPage &page = w.settingsPage();
    QVERIFY(page.isVisible());
    // KELPRA_ARCHIVE is set: the page says that it wins.
    QVERIFY(!control<QLabel>(page, "EnvironmentNote")->isHidden());
    QVERIFY(control<QLabel>(page, "EnvironmentNote")->text().startsWith(QStringLiteral("KELPRA_ARCHIVE is set")));

    qunsetenv(kArchiveEnvironment);
    page.reload();
    QVERIFY(control<QLabel>(page, "EnvironmentNote")->isHidden());
    auto *location = control<QLineEdit>(page, "ArchiveLocation");
    // A password is never saved.
    location->setText(QStringLiteral("postgresql://eng:secret@server/kelpra"));
    f.prompts.expectError(QStringLiteral("The archive location is not saved: the address holds a password; keep it "
                                         "in ~/.pgpass or PGPASSWORD instead."));
    control<QPushButton>(page, "SaveArchiveSettings")->click();
    QVERIFY(page.isVisible());
    QCOMPARE(archiveLocationSetting(), QString());

    // Another file: saved, and the window lists what is there.
    location->setText(here(QStringLiteral("team.sqlite")));
    qputenv(kArchiveEnvironment, here(QStringLiteral("team.sqlite")).toLocal8Bit()); // for fillArchive()
    fillArchive();
    qunsetenv(kArchiveEnvironment);
    control<QPushButton>(page, "SaveArchiveSettings")->click();
    QVERIFY(!page.isVisible());
    QCOMPARE(archiveLocationSetting(), here(QStringLiteral("team.sqlite")));
    QVERIFY(f.archiveSettled());
    QCOMPARE(control<QTableWidget>(w, "ArchiveTable")->rowCount(), 3);
    // Downloads go there too.
    fill(f, Fill::Download);
    QVERIFY(f.archiveSettled());
    QCOMPARE(control<QTableWidget>(w, "ArchiveTable")->rowCount(), 4);
    KELPRA_VERIFY_PROMPTS(f.prompts);
    QVERIFY(!setArchiveLocationSetting(QString()));
}

QTEST_MAIN(TestArchiveWindow)
#include "test_archive_window.moc"
