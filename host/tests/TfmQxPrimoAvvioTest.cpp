// The first-start wizard over a real database, walked as a user would.

#include "host/TfmQxPrimoAvvio.h"
#include "testsupport/QxDbTest.h"

#include <QCompleter>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace Qx {
namespace {

class TfmQxPrimoAvvioTest : public Test::QxDbTest {
protected:
    QLineEdit* Edit(TfmQxPrimoAvvio& w, const char* name) { return w.findChild<QLineEdit*>(QLatin1String(name)); }
    QDateEdit* Date(TfmQxPrimoAvvio& w, const char* name) { return w.findChild<QDateEdit*>(QLatin1String(name)); }
    QString Label(TfmQxPrimoAvvio& w, const char* name) { return w.findChild<QLabel*>(QLatin1String(name))->text(); }
    void Type(TfmQxPrimoAvvio& w, const char* name, const QString& text)
    {
        QLineEdit* e = Edit(w, name);
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
        emit e->textEdited(text);
    }
    void FillIstituto(TfmQxPrimoAvvio& w)
    {
        Type(w, "edIstitutoEsteso", QStringLiteral("ISTITUTO COMPRENSIVO G. VERDI"));
        Type(w, "edIstitutoBreve", QStringLiteral("IC VERDI"));
        Type(w, "edCodiceMecc", QStringLiteral("rmic81200a"));
        Type(w, "edCodiceFiscale", QStringLiteral("80012345676"));
    }
    void FillSede(TfmQxPrimoAvvio& w, const QString& comune)
    {
        Type(w, "edSede", QStringLiteral("SEDE CENTRALE"));
        Type(w, "edIndirizzo", QStringLiteral("VIA ROMA 1"));
        Type(w, "edComune", comune);
        Type(w, "edTelefono", QStringLiteral("06 9412345"));
        Type(w, "edEmail", QStringLiteral("RMIC81200A@istruzione.it"));
    }
    int Written()
    {
        return Count(QStringLiteral("TDOW_DATAOWNER")) + Count(QStringLiteral("TSED_SEDI")) +
               Count(QStringLiteral("TANS_ANNISCOLAST")) + Count(QStringLiteral("TDWG_DATAOWNERGRP"));
    }
};

TEST_F(TfmQxPrimoAvvioTest, ScriptedWalkCreatesTheRows)
{
    TfmQxPrimoAvvio w(Conn());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Prima configurazione"));
    EXPECT_EQ(w.CurrentStep(), 0);
    EXPECT_EQ(Label(w, "lbPasso"), QStringLiteral("Passo 1 di 3: Istituto"));
    EXPECT_FALSE(w.buPrior()->isEnabled());
    EXPECT_FALSE(w.buOk()->isEnabled()) << "Fine only on the last step";
    EXPECT_EQ(w.buOk()->text(), QStringLiteral("&Fine"));

    FillIstituto(w);
    EXPECT_EQ(Edit(w, "edCodiceMecc")->text(), QStringLiteral("RMIC81200A")) << "typed in capitals";
    w.buNext()->click();
    ASSERT_EQ(w.CurrentStep(), 1);
    EXPECT_EQ(Label(w, "lbPasso"), QStringLiteral("Passo 2 di 3: Sede principale"));
    EXPECT_EQ(Edit(w, "edSede")->text(), QStringLiteral("IC VERDI")) << "named after the institute until changed";
    FillSede(w, QStringLiteral("rocca di papa"));
    EXPECT_EQ(Label(w, "lbComune"), QStringLiteral("Comune dell'elenco."));
    w.buNext()->click();
    ASSERT_EQ(w.CurrentStep(), 2);
    EXPECT_FALSE(w.buNext()->isEnabled());
    EXPECT_TRUE(w.buOk()->isEnabled());
    EXPECT_TRUE(w.buOk()->isDefault());

    // The year of today, with its defaults; another year moves them along.
    const int thisYear = QxSchoolYearOf(QDate::currentDate());
    auto* anno = w.findChild<QSpinBox*>(QStringLiteral("speAnno"));
    EXPECT_EQ(anno->value(), thisYear);
    EXPECT_EQ(Date(w, "edPrimoGiorno")->date(), QDate(thisYear, 9, 1));
    EXPECT_EQ(Date(w, "edUltimoGiorno")->date(), QDate(thisYear + 1, 6, 30));
    anno->setValue(2024);
    EXPECT_EQ(Date(w, "edPrimoGiorno")->date(), QDate(2024, 9, 1));
    EXPECT_EQ(Date(w, "edUltimoGiorno")->date(), QDate(2025, 6, 30));
    EXPECT_EQ(Label(w, "lbAnno"), QStringLiteral("anno scolastico 2024/2025"));
    Date(w, "edPrimoGiorno")->setDate(QDate(2024, 9, 12));
    Date(w, "edUltimoGiorno")->setDate(QDate(2025, 6, 10));
    EXPECT_EQ(Written(), 0) << "nothing before Fine";
    w.buOk()->click();
    EXPECT_EQ(w.ModalResult(), mrOk) << w.ErrorText().toStdString();

    EXPECT_FALSE(QxNeedsFirstStart(Conn()));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SDOWLDESC FROM TDOW_DATAOWNER ORDER BY IDOWID")).toString(),
              QStringLiteral("ISTITUTO COMPRENSIVO G. VERDI"));
    EXPECT_EQ(Count(QStringLiteral("TDOW_DATAOWNER"), QStringLiteral("SDOWSDESC = 'IC VERDI'")), 2);
    const QVariant comCap = Scalar(QStringLiteral("SELECT CC.ICOMCAPID FROM TCOMCAP CC JOIN TSRPC S ON S.ISRPCID = CC.ISRPCID"
                                                  " JOIN TCOM_COMUNI C ON C.ICOMID = S.ICOMID"
                                                  " WHERE C.SCOMDESC = 'ROCCA DI PAPA' AND S.DEND IS NULL"));
    ASSERT_FALSE(comCap.isNull());
    EXPECT_EQ(Count(QStringLiteral("TSED_SEDI"),
                    QStringLiteral("SSEDMECCOD = 'RMIC81200A' AND SSEDNOMCODICEFISC = '80012345676'"
                                   " AND SSEDNOMSDESC = 'SEDE CENTRALE' AND SSEDINDINDIRIZZO = 'VIA ROMA 1'"
                                   " AND SSEDTELTELEFONO = '06 9412345' AND SSEDEMLEMAIL = 'rmic81200a@istruzione.it'"
                                   " AND ICOMCAPID = %1")
                        .arg(comCap.toInt())),
              1);
    EXPECT_EQ(Count(QStringLiteral("TANS_ANNISCOLAST"),
                    QStringLiteral("IANSVALORE = 2024 AND DANSINIZIO = '2024-09-12' AND DANSFINE = '2025-06-10'"
                                   " AND DANSTARVOINIZIO = '2024-09-01' AND DANSTARVOFINE = '2025-08-31'")),
              1);
}

TEST_F(TfmQxPrimoAvvioTest, RefusedStepStaysPutWithItsMessage)
{
    TfmQxPrimoAvvio w(Conn());
    FillIstituto(w);
    Type(w, "edIstitutoEsteso", QString());
    w.buNext()->click();
    EXPECT_EQ(w.CurrentStep(), 0);
    EXPECT_EQ(w.ErrorText(), QStringLiteral("Indicare il nome dell'istituto."));
    Type(w, "edIstitutoEsteso", QStringLiteral("ISTITUTO COMPRENSIVO G. VERDI"));
    Type(w, "edCodiceFiscale", QStringLiteral("80012345677"));
    w.buNext()->click();
    EXPECT_EQ(w.CurrentStep(), 0);
    EXPECT_TRUE(w.ErrorText().startsWith(QStringLiteral("Il codice fiscale dell'istituto non è valido")));
    Type(w, "edCodiceFiscale", QString()); // optional
    w.buNext()->click();
    ASSERT_EQ(w.CurrentStep(), 1);
    EXPECT_TRUE(w.ErrorText().isEmpty()) << "the message goes with the corrected step";

    FillSede(w, QStringLiteral("ROCCA DI PAPA"));
    Type(w, "edEmail", QStringLiteral("segreteria@"));
    w.buNext()->click();
    EXPECT_EQ(w.CurrentStep(), 1);
    EXPECT_EQ(w.ErrorText(), QStringLiteral("L'indirizzo e-mail non è valido (ad esempio rmic81200a@istruzione.it)."));
    w.buPrior()->click();
    EXPECT_EQ(w.CurrentStep(), 0) << "going back is never refused";
    EXPECT_EQ(Edit(w, "edIstitutoBreve")->text(), QStringLiteral("IC VERDI"));
    w.buNext()->click();
    Type(w, "edEmail", QString());
    w.buNext()->click();
    ASSERT_EQ(w.CurrentStep(), 2);

    w.findChild<QSpinBox*>(QStringLiteral("speAnno"))->setValue(2024);
    Date(w, "edUltimoGiorno")->setDate(QDate(2025, 9, 10));
    w.buOk()->click();
    EXPECT_EQ(w.ModalResult(), 0) << "still open";
    EXPECT_EQ(w.CurrentStep(), 2);
    EXPECT_EQ(w.ErrorText(),
              QStringLiteral("L'ultimo giorno dell'anno scolastico 2024/2025 deve cadere tra il 01/01/2025 e il 31/08/2025."));
    EXPECT_EQ(Written(), 0);
    Date(w, "edUltimoGiorno")->setDate(QDate(2025, 6, 30));
    w.buOk()->click();
    EXPECT_EQ(w.ModalResult(), mrOk) << w.ErrorText().toStdString();
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT SSEDNOMCODICEFISC FROM TSED_SEDI")).isNull());
}

TEST_F(TfmQxPrimoAvvioTest, CancelWritesNothing)
{
    TfmQxPrimoAvvio w(Conn());
    FillIstituto(w);
    w.buNext()->click();
    FillSede(w, QStringLiteral("ROCCA DI PAPA"));
    w.buNext()->click();
    ASSERT_EQ(w.CurrentStep(), 2);
    w.buCancel()->click();
    EXPECT_EQ(w.ModalResult(), mrCancel);
    EXPECT_EQ(Written(), 0);
    EXPECT_TRUE(QxNeedsFirstStart(Conn()));
}

TEST_F(TfmQxPrimoAvvioTest, MunicipalityFromTheListOrAsText)
{
    TfmQxPrimoAvvio w(Conn());
    FillIstituto(w);
    w.buNext()->click();
    FillSede(w, QStringLiteral("Frascati (RM) - 00044"));
    EXPECT_GT(w.Data().comCapId, 0);
    EXPECT_TRUE(w.Data().comuneTesto.isEmpty());
    Type(w, "edComune", QStringLiteral("ROMA"));
    EXPECT_EQ(Label(w, "lbComune"), QStringLiteral("Il comune ha più codici postali: sceglierne uno dall'elenco."));
    EXPECT_EQ(w.Data().comCapId, 0);
    Type(w, "edComune", QStringLiteral("Borgo San Nessuno"));
    EXPECT_EQ(Label(w, "lbComune"), QStringLiteral("Comune non in elenco: sarà scritto dopo l'indirizzo."));
    w.buNext()->click();
    w.buOk()->click();
    ASSERT_EQ(w.ModalResult(), mrOk) << w.ErrorText().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SSEDINDINDIRIZZO FROM TSED_SEDI")).toString(),
              QStringLiteral("VIA ROMA 1 - Borgo San Nessuno"));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT ICOMCAPID FROM TSED_SEDI")).isNull());
}

TEST_F(TfmQxPrimoAvvioTest, MunicipalityTypedWithoutAccentsAndSummaryAsTyped)
{
    TfmQxPrimoAvvio w(Conn());
    FillIstituto(w);
    Type(w, "edIstitutoBreve", QStringLiteral("IC %3 100%"));
    w.buNext()->click();
    FillSede(w, QStringLiteral("forli (fc) - 47121"));
    EXPECT_EQ(Label(w, "lbComune"), QStringLiteral("Comune dell'elenco."));
    // The list offers the accented name for the plain one.
    QCompleter* completer = Edit(w, "edComune")->completer();
    ASSERT_NE(completer, nullptr);
    completer->setCompletionPrefix(QStringLiteral("forli"));
    QStringList offered;
    for (int i = 0; completer->setCurrentRow(i); ++i)
        offered.append(completer->currentCompletion());
    EXPECT_TRUE(offered.contains(QString::fromUtf8("FORLÌ (FC) - 47121"))) << offered.join(QLatin1Char('|')).toStdString();
    w.buNext()->click();
    const int year = QxSchoolYearOf(QDate::currentDate());
    EXPECT_TRUE(Label(w, "lbRiepilogo").contains(QStringLiteral("l'istituto IC %3 100%, la sua sede principale SEDE CENTRALE e "
                                                                "l'anno scolastico %1/%2.")
                                                     .arg(QString::number(year), QString::number(year + 1))))
        << Label(w, "lbRiepilogo").toStdString();
}

} // namespace
} // namespace Qx
