#include "framework/QxExceptions.h"
#include "persons/data/kbaMAtt.h"
#include "persons/data/tests/kbaTestRegistry.h"

using namespace Qx;
using Qx::Test::RegistryFilter;
using Qx::Test::RegistryTest;

namespace {

// Stands in for the registry form until it exists.
class StandInForm : public QObject, public IKbaAnaBaseForm {
public:
    explicit StandInForm(TdmModAnaDB* dm) : m_dm(dm) {}
    void SetAnaFilterCAGAmmesse(const TAnaFilterCAGs& cags) override { admitted = cags; }
    void CagTypeAdd(TAnaFilterCAG cag, const QStringList& frames, const QStringList&, TCfgDenyActions deny) override
    {
        configured.append({cag, frames.join(QLatin1Char(',')), deny});
    }
    TdmModAnaDB* DataModule() override { return m_dm; }
    void SetCaption(const QString& c) override { caption = c; }
    void ShowAsMdiChild() override { shown = true; }
    void Release() override { released = true; }

    struct Cfg {
        TAnaFilterCAG cag;
        QString frames;
        TCfgDenyActions deny;
    };
    TAnaFilterCAGs admitted;
    QList<Cfg> configured;
    QString caption;
    bool shown = false;
    bool released = false;

private:
    TdmModAnaDB* m_dm;
};

} // namespace

TEST(KbaMAtt, CategoryNamesAndSpecifics)
{
    KbaPackageLoad();
    EXPECT_EQ(FilterBase_Description(afi_CAG_None, filterNone), QStringLiteral("Inattivo"));
    EXPECT_EQ(FilterBase_Description(afi_CAG_None, filterMany), QString());
    EXPECT_EQ(FilterBase_Description(afi_CAG_Tutori, filterOne), QStringLiteral("Genitore / Tutore"));
    EXPECT_EQ(FilterBase_Description(afi_CAG_ben * 3 + 2), QStringLiteral("Beneficiari"));
    EXPECT_EQ(FilterBase_Description(18), QString());
    QStringList registered;
    KbaPackageLoad([&](const QString& name, bool on) {
        if (on)
            registered.append(name);
    });
    EXPECT_EQ(registered.size(), 11);
    EXPECT_TRUE(registered.contains(QStringLiteral("TfrKbaAnaFigliRO")));

    TdmModAnaAtt att;
    att.FilterDialogSpecificsDef(afi_CAG_Alunni, SpecBit(afdlgInsNO));
    att.FilterDialogSpecificsDef(afi_CAG_Personale, SpecBit(afdlgSkipAS));
    att.FilterDialogSpecificsDef(afi_CAG_Alunni, SpecBit(afdlgSkipSede) | SpecBit(afdlgOrder_CF));
    ASSERT_EQ(att.FilterDialogSpecifics().size(), 2);
    EXPECT_EQ(att.FilterDialogSpecifics().last().first, QStringLiteral("1"));
    EXPECT_EQ(att.FilterDialogSpecifics().last().second->Set(), SpecBit(afdlgSkipSede) | SpecBit(afdlgOrder_CF));
    att.SetFilterDialogHelpContext(afi_CAG_Personale, 300);
    EXPECT_EQ(att.GetFilterDialogHelpContext(afi_CAG_Personale), 300);
    EXPECT_EQ(att.xafAnaBase.Caption, QStringLiteral("Dati anagrafici"));
    EXPECT_TRUE(att.xafAnaBase.MultipleInstance);
}

class AttTest : public RegistryTest {};

TEST_F(AttTest, ActivationChecksTheConnectionAndConfiguresTheForm)
{
    TdmModAnaAtt att;
    try {
        att.xafAnaBaseBeforeExecute();
        ADD_FAILURE();
    } catch (const EQxError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Proprietà Connessione non assegnata in TdmModAnaAtt"));
    }
    EXPECT_FALSE(att.Initialized());
    att.SetConnessione(&Conn());
    att.xafAnaBaseBeforeExecute();
    EXPECT_TRUE(att.Initialized());

    // Unassigned configuration handler: no category configured.
    StandInForm form(&Dm());
    Dm().FilterDialog = [](TdmModAnaDB&, const TAnaFilterCAGs&, const TAnaFilterSpecList&, int, TAnaFilter& out) {
        out = RegistryFilter(afi_CAG_Alunni);
        return true;
    };
    att.SetCategorieAmmesse({afi_CAG_Alunni, afi_CAG_Tutori});
    att.SetCategorieNascoste({afi_CAG_Tutori});
    att.xafAnaBaseInizializedForm(&form);
    EXPECT_TRUE(form.configured.isEmpty());
    EXPECT_TRUE(form.shown);
    EXPECT_EQ(form.caption, QStringLiteral("Dati anagrafici"));
    EXPECT_TRUE(form.admitted.contains(afi_CAG_Tutori));
    EXPECT_EQ(Dm().AnaFilterCount(), 1);

    // A category both admitted and hidden is configured twice.
    att.OnCfgAnaCateg = [](TAnaFilterCAG cag, QStringList& frames, QStringList& names, TCfgDenyActions& deny) {
        frames << QStringLiteral("TfrAnaBase");
        names << QStringLiteral("Anagrafica");
        if (cag == afi_CAG_Tutori)
            deny |= DenyBit(deaDenyAnaDelete);
    };
    att.CfgFormAnaBase(&form);
    ASSERT_EQ(form.configured.size(), 3);
    EXPECT_EQ(form.configured.at(1).cag, afi_CAG_Tutori);
    EXPECT_EQ(form.configured.at(2).cag, afi_CAG_Tutori);
    EXPECT_EQ(form.configured.at(2).deny, DenyBit(deaDenyAnaDelete));

    QObject notAForm;
    try {
        att.CfgFormAnaBase(&notAForm);
        ADD_FAILURE();
    } catch (const EQxError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("#KBA-QX01\nxafAnaBase.ClassForm MUST be \"TfmAnaBase\""));
    }

    // The wizard cancelled: the form is released, nothing shown.
    StandInForm second(&Dm());
    Dm().FilterDialog = [](TdmModAnaDB&, const TAnaFilterCAGs&, const TAnaFilterSpecList&, int, TAnaFilter&) { return false; };
    EXPECT_THROW(att.xafAnaBaseInizializedForm(&second), EQxAbort);
    EXPECT_TRUE(second.released);
    EXPECT_FALSE(second.shown);
}

TEST_F(AttTest, UnPaddingSearchByTailThenByContainment)
{
    Exec(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME) VALUES (1, 'A')"));
    Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (1, 1, 1, '0000000123')"));
    Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (2, 1, 2, '0000001234')"));
    Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (3, 1, 3, '0000002345')"));
    TQxQueryCollection codes;
    codes.SetCommandText(QStringLiteral("SELECT IANACAGID, SANACAGCODE FROM TANACAG ORDER BY IANACAGID"));
    codes.Open();
    codes.SetRecNo(1);
    QString text = QStringLiteral("123");
    UnPaddingSearch(codes, QStringLiteral("SANACAGCODE"), text, false, true);
    EXPECT_EQ(text, QStringLiteral("0000000123"));
    text = QStringLiteral("23");
    UnPaddingSearch(codes, QStringLiteral("SANACAGCODE"), text, false, false);
    EXPECT_EQ(text, QStringLiteral("0000000123"));
    text = QStringLiteral("234");
    UnPaddingSearch(codes, QStringLiteral("SANACAGCODE"), text, false, false);
    EXPECT_EQ(text, QStringLiteral("0000001234"));
    text = QStringLiteral("0000234");
    UnPaddingSearch(codes, QStringLiteral("SANACAGCODE"), text, false, true);
    EXPECT_EQ(text, QStringLiteral("0000002345"));
    EXPECT_EQ(codes.RecNo(), 1);
}
