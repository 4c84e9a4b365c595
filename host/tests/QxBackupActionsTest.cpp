// Backup and restore from the suite's File menu, on a real session, and the
// backup reminder.

#include "framework/QxScriptedMessages.h"
#include "framework/TQxSQLConnection.h"
#include "host/QxBackupActions.h"
#include "host/QxHostSession.h"
#include "host/TfmQxMain.h"
#include "testsupport/QxTemplateDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest/QTest>
#include <QUuid>
#include <gtest/gtest.h>

namespace Qx {
namespace {

TEST(QxBackupReminderTest, DueOnlyWhenOlderThanTheSetting)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 0));
    struct Case {
        QDateTime last;
        int days;
        bool due;
    };
    const Case cases[] = {
        {QDateTime(), 7, true},                  // never
        {QDateTime(), 0, false},                 // reminder off
        {now.addDays(-6), 7, false},
        {now.addDays(-7), 7, true},
        {now.addDays(-30), 0, false},
        {now.addSecs(-3600), 1, false},
        {now.addDays(-2), 1, true},
    };
    for (const Case& c : cases) {
        const QString text = QxBackupReminder(c.last, now, c.days);
        EXPECT_EQ(!text.isEmpty(), c.due) << c.last.toString().toStdString() << " / " << c.days;
    }
    EXPECT_EQ(QxBackupReminder(now.addDays(-9), now, 7),
              QStringLiteral("L'ultimo backup del database è del 01/03/2026 09:00 (9 giorni fa). Farne uno adesso?"));
}

TEST(QxBackupReminderTest, SettingsKeepDaysAndTheLastBackupOfEachDatabase)
{
    QSettings settings(QStringLiteral("qx-suite"), QStringLiteral("qx-suite"));
    const QVariant kept = settings.value(QStringLiteral("backup/reminderDays"));
    settings.remove(QStringLiteral("backup/reminderDays"));
    EXPECT_EQ(QxBackupSettings::ReminderDays(), 7);
    QxBackupSettings::SetReminderDays(3);
    EXPECT_EQ(QxBackupSettings::ReminderDays(), 3);
    if (kept.isValid())
        settings.setValue(QStringLiteral("backup/reminderDays"), kept);
    else
        settings.remove(QStringLiteral("backup/reminderDays"));

    const QString a = QDir::tempPath() + QStringLiteral("/") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".fdb");
    const QString b = a + QStringLiteral("2");
    const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
    QxBackupSettings::SetLastBackup(a, when);
    EXPECT_EQ(QxBackupSettings::LastBackup(a), when);
    EXPECT_FALSE(QxBackupSettings::LastBackup(b).isValid());
}

class QxBackupActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QxHostOptions options;
        options.database = m_db;
        options.interactive = false;
        QxEngineWarmUp warmUp(QxChooseTarget(options.database));
        ASSERT_TRUE(m_session.Start(options, warmUp));
        ASSERT_NE(m_session.Backup(), nullptr);
    }

    QString Scalar(const QString& sql)
    {
        QSqlQuery q(m_session.Connection()->Database());
        return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
    }
    QStringList Beside() const { return QDir(QFileInfo(m_db).absolutePath()).entryList(QDir::Files | QDir::Hidden); }

    QxScriptedMessagesScope m_messages;
    QString m_db = Qx::Test::QxFreshDatabaseCopy(QStringLiteral("backup"));
    QString m_backup = QFileInfo(m_db).absolutePath() + QStringLiteral("/copia.fbk");
    QxHostSession m_session;
};

TEST_F(QxBackupActionsTest, FileMenuBacksUpAndRestoresTheOpenDatabase)
{
    QStringList captions;
    for (QAction* a : m_session.MainWindow()->FileMenu()->actions())
        captions << a->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("&Backup del database…"))) << captions.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("&Ripristina…")));

    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    m_messages->expect(QStringLiteral("Backup completato"));
    ASSERT_TRUE(m_session.Backup()->Backup(m_backup));
    EXPECT_GE(QxBackupSettings::LastBackup(m_db), before);
    EXPECT_TRUE(QxBackupReminder(QxBackupSettings::LastBackup(m_db), QDateTime::currentDateTime(), 7).isEmpty());

    // A change made after the backup is gone once the backup is restored.
    const QString original = Scalar(QStringLiteral("SELECT SQXMIGDESCR FROM TQXMIG_VERSIONI WHERE IQXMIGVERSIONE = 1"));
    QSqlQuery(m_session.Connection()->Database()).exec(QStringLiteral("UPDATE TQXMIG_VERSIONI SET SQXMIGDESCR = 'cambiata'"));
    ASSERT_EQ(Scalar(QStringLiteral("SELECT SQXMIGDESCR FROM TQXMIG_VERSIONI WHERE IQXMIGVERSIONE = 1")), QStringLiteral("cambiata"));

    m_messages->expect(QStringLiteral("sostituisce tutti i dati"), mrYes);
    m_messages->expect(QStringLiteral("ripristinato e verificato"), mrOk);
    ASSERT_TRUE(m_session.Backup()->PrepareRestore(m_backup));
    QApplication::processEvents();
    EXPECT_FALSE(m_session.MainWindow()->isVisible()) << "the suite closes to let the database go";
    ASSERT_TRUE(m_session.ApplyPendingRestore());
    EXPECT_EQ(m_session.Connection(), nullptr);

    QxDatabaseTarget target;
    target.path = m_db;
    {
        QSqlDatabase db = QxOpenSqlDatabase(target, QStringLiteral("restored"));
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT SQXMIGDESCR FROM TQXMIG_VERSIONI WHERE IQXMIGVERSIONE = 1")) && q.next());
        EXPECT_EQ(q.value(0).toString(), original);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("restored"));
    EXPECT_TRUE(m_messages->unexpected().isEmpty()) << m_messages->unexpected().join(QLatin1Char('|')).toStdString();
}

TEST_F(QxBackupActionsTest, DamagedBackupLeavesTheOpenDatabaseAlone)
{
    QFile damaged(m_backup);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(5000, 'x'));
    damaged.close();
    const QStringList files = Beside();
    m_messages->expect(QStringLiteral("sostituisce tutti i dati"), mrYes);
    m_messages->expect(QStringLiteral("non è un backup valido"));
    EXPECT_FALSE(m_session.Backup()->PrepareRestore(m_backup));
    QApplication::processEvents();
    EXPECT_FALSE(m_session.Backup()->PendingRestore());
    EXPECT_TRUE(m_session.MainWindow()->isVisible());
    EXPECT_EQ(Beside(), files);
    EXPECT_FALSE(m_session.ApplyPendingRestore());
    EXPECT_TRUE(m_messages->pending().isEmpty()) << m_messages->pending().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_messages->unexpected().isEmpty()) << m_messages->unexpected().join(QLatin1Char('|')).toStdString();
}

// Presses "Annulla" of the progress window as soon as the job's temporary
// file (named after `file`, with suffix) shows beside it.
void CancelOnceStarted(const QString& file, const QString& suffix, bool* pressed)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        const QFileInfo info(file);
        const QString pattern = QStringLiteral(".%1.*.%2").arg(info.fileName(), suffix);
        if (QDir(info.absolutePath()).entryList({pattern}, QDir::Files | QDir::Hidden).isEmpty())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->objectName() == QLatin1String("dlgBackupProgress"))
                if (auto* button = dialog->findChild<QPushButton*>(); button && button->isVisible()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    *pressed = true;
                    timer->deleteLater();
                    return;
                }
    });
    timer->start(5);
}

TEST_F(QxBackupActionsTest, AnnullaStopsABackupAndARestoreAndLeavesTheDatabaseAsItWas)
{
    QSqlQuery(m_session.Connection()->Database()).exec(QStringLiteral("CREATE TABLE TPRV_GRANDE (IPRVID INTEGER, SPRVTESTO VARCHAR(200))"));
    ASSERT_TRUE(QSqlQuery(m_session.Connection()->Database())
                    .exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 400000) DO BEGIN "
                                         "INSERT INTO TPRV_GRANDE VALUES (:I, LPAD('', 150, 'x')); I = I + 1; END END")));
    const QStringList files = Beside();
    bool pressed = false;
    CancelOnceStarted(m_backup, QStringLiteral("parziale"), &pressed);
    m_messages->expect(QStringLiteral("Backup annullato"));
    EXPECT_FALSE(m_session.Backup()->Backup(m_backup));
    EXPECT_TRUE(pressed);
    EXPECT_EQ(Beside(), files) << "neither the backup nor its partial file";
    EXPECT_FALSE(QxBackupSettings::LastBackup(m_db).isValid());

    m_messages->expect(QStringLiteral("Backup completato"));
    ASSERT_TRUE(m_session.Backup()->Backup(m_backup));
    QSqlQuery(m_session.Connection()->Database()).exec(QStringLiteral("DELETE FROM TPRV_GRANDE WHERE IPRVID < 10"));
    const QStringList withBackup = Beside();
    pressed = false;
    CancelOnceStarted(m_db, QStringLiteral("ripristino"), &pressed);
    m_messages->expect(QStringLiteral("sostituisce tutti i dati"), mrYes);
    m_messages->expect(QStringLiteral("Ripristino annullato"));
    EXPECT_FALSE(m_session.Backup()->PrepareRestore(m_backup));
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(m_session.Backup()->PendingRestore());
    EXPECT_EQ(Beside(), withBackup);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TPRV_GRANDE")), QStringLiteral("399990"));
    EXPECT_TRUE(m_messages->pending().isEmpty()) << m_messages->pending().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_messages->unexpected().isEmpty()) << m_messages->unexpected().join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace Qx
