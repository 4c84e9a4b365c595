#pragma once
// The persons package's shared enumerations and filter record, the table of
// category names, the package start-up, and the activation module that
// offers the registry to the host.

#include "persons/data/qx_persons_data_export.h"
#include "framework/TQxSQLConnection.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace Qx {

class TQxSQLConnection;
class TQxQueryCollection;
class TdmModAnaDB;

// Person categories; the ordinal is the key iCagId of TCAG_ANACATEG.
enum TAnaFilterCAG : unsigned char {
    afi_CAG_None = 0,
    afi_CAG_Alunni = 1,
    afi_CAG_Tutori = 2,
    afi_CAG_Personale = 3,
    afi_CAG_ben = 4,
    afi_CAG_Altro = 5,
};
constexpr int kAnaFilterCAGCount = 6;

// A set of categories: bit n stands for the category of ordinal n.
class QX_PERSONS_DATA_EXPORT TAnaFilterCAGs {
public:
    TAnaFilterCAGs() = default;
    TAnaFilterCAGs(std::initializer_list<TAnaFilterCAG> cags)
    {
        for (TAnaFilterCAG c : cags)
            insert(c);
    }
    void insert(TAnaFilterCAG c) { m_bits |= 1u << unsigned(c); }
    void remove(TAnaFilterCAG c) { m_bits &= ~(1u << unsigned(c)); }
    bool contains(TAnaFilterCAG c) const { return (m_bits >> unsigned(c)) & 1u; }
    bool isEmpty() const { return m_bits == 0; }
    bool operator==(const TAnaFilterCAGs&) const = default;

private:
    unsigned m_bits = 0;
};

enum TAnaFilterLOC : unsigned char { afi_LOC_None, afi_LOC_Domicilio, afi_LOC_Residenza, afi_LOC_Recapito };
using TAnaFilterLOCs = unsigned; // bit n = TAnaFilterLOC n

enum TAnaFilterSpecific : unsigned char {
    afdlgInsNO, afdlgInsYES, afdlgSede_Sel, afdlgClasse_Sel, afdlgClasse_All, afdlgOrder_Nome, afdlgOrder_DN,
    afdlgOrder_CF, afdlgOrder_Code, afdlgFltNoAns, afdlgFltAnf, afdlgSkipCnd, afdlgSkipIstituto, afdlgSkipSede,
    afdlgSkipAS, afdlgSkipOther, afdlgSkipOrder, afdlgSkipEnd, afdlgSkipPer, afdlgSkipANF, afdlgNoSkipCAGChoose
};
using TAnaFilterSpecifics = quint32; // 4 bytes: bit n = TAnaFilterSpecific n

constexpr TAnaFilterSpecifics SpecBit(TAnaFilterSpecific s) { return TAnaFilterSpecifics(1) << unsigned(s); }

enum TFilterType : unsigned char { filterNone, filterOne, filterMany };

enum TCfgDenyAction : unsigned char {
    deaDenyAnaEdit, deaDenyAnaInsert, deaDenyAnaDelete, deaDenySmartFilter, deaDenyFind, deaDenyStatoCivile,
    deaDenyVivente, deaDenyTitStudio, deaDenyProfessioni, deaDenyExtraFilterInfo, deaDenyPrivacyCheck
};
using TCfgDenyActions = quint16; // bit n = TCfgDenyAction n

constexpr TCfgDenyActions DenyBit(TCfgDenyAction a) { return TCfgDenyActions(1u << unsigned(a)); }

// The registry filter: what the filter wizard produces and the list shows.
struct QX_PERSONS_DATA_EXPORT TAnaFilter {
    TAnaFilterCAG Categoria = afi_CAG_None;
    TFilterType FilterType = filterNone;
    QString QuerySelect; // ends with its WHERE clause
    QString QueryWhere;  // " AND ..." conditions, then ORDER BY
    qint32 ASStart = 0;
    qint32 ASStop = 0;
    qint32 ClsID = -1;
    QString Descrizione; // Name=Value lines
    TCfgDenyActions DenyActions = 0;
    qint32 DetailActivePage = 0;
};

// The wizard options of one category.
class QX_PERSONS_DATA_EXPORT TAnaFilterSpecObj {
public:
    explicit TAnaFilterSpecObj(TAnaFilterSpecifics set) : m_set(set) {}
    TAnaFilterSpecifics Set() const { return m_set; }

private:
    TAnaFilterSpecifics m_set;
};

// Category ordinal in decimal -> options, in the order defined.
using TAnaFilterSpecList = QList<QPair<QString, std::shared_ptr<TAnaFilterSpecObj>>>;

// Category names by category x 3 + filter type; filled by KbaPackageLoad.
// The registry list of every live person of one category, ordered by name.
QX_PERSONS_DATA_EXPORT TAnaFilter KbaCategoryFilter(TAnaFilterCAG cag);

QX_PERSONS_DATA_EXPORT QString FilterBase_Description(int index);
QX_PERSONS_DATA_EXPORT QString FilterBase_Description(TAnaFilterCAG cag, TFilterType type);

// Package start-up: fills the category names and hands every form and frame
// class of the package to the registrar (the host's class registry).
// Unload undoes both.
using TKbaClassRegistrar = std::function<void(const QString& className, bool doRegister)>;
QX_PERSONS_DATA_EXPORT QStringList KbaPackageClassNames();
QX_PERSONS_DATA_EXPORT void KbaPackageLoad(const TKbaClassRegistrar& registrar = {});
QX_PERSONS_DATA_EXPORT void KbaPackageUnload(const TKbaClassRegistrar& registrar = {});

// The side of the registry form that the activation configures. The
// registry form implements it.
class QX_PERSONS_DATA_EXPORT IKbaAnaBaseForm {
public:
    virtual ~IKbaAnaBaseForm() = default;
    virtual void SetAnaFilterCAGAmmesse(const TAnaFilterCAGs& cags) = 0;
    virtual void CagTypeAdd(TAnaFilterCAG cag, const QStringList& frames, const QStringList& names,
                            TCfgDenyActions deny) = 0;
    virtual TdmModAnaDB* DataModule() = 0;
    virtual void SetCaption(const QString& caption) = 0;
    virtual void ShowAsMdiChild() = 0;
    // Releases the form (the activation gives up on it).
    virtual void Release() = 0;
};

using TNotifyCfgAnaCateg =
    std::function<void(TAnaFilterCAG Categoria, QStringList& Frames, QStringList& Names, TCfgDenyActions& DenyActions)>;

// What the form activation of the registry is stored with.
struct QX_PERSONS_DATA_EXPORT TKbaAttForm {
    QString Caption = QStringLiteral("Dati anagrafici");
    int ImageIndex = 0;
    QString ClasseForm = QStringLiteral("TfmAnaBase");
    bool ModalForm = false;
    int ShortCut = 0;
    bool MultipleInstance = true;
    int Order = 0;
    int HelpContext = -1;
    bool Visible = true;
    bool Enabled = true;
};

class QX_PERSONS_DATA_EXPORT TdmModAnaAtt : public QObject {
    Q_OBJECT
public:
    explicit TdmModAnaAtt(QObject* owner = nullptr);
    ~TdmModAnaAtt() override;

    TKbaAttForm xafAnaBase;

    TAnaFilterCAGs CategorieAmmesse() const { return m_ammesse; }
    void SetCategorieAmmesse(const TAnaFilterCAGs& cags) { m_ammesse = cags; }
    TAnaFilterCAGs CategorieNascoste() const { return m_nascoste; }
    void SetCategorieNascoste(const TAnaFilterCAGs& cags) { m_nascoste = cags; }

    void FilterDialogSpecificsDef(TAnaFilterCAG cag, TAnaFilterSpecifics set);
    const TAnaFilterSpecList& FilterDialogSpecifics() const { return m_specifics; }
    void SetFilterDialogHelpContext(TAnaFilterCAG cag, int context);
    int GetFilterDialogHelpContext(TAnaFilterCAG cag) const;

    TNotifyCfgAnaCateg OnCfgAnaCateg;
    TQxSQLConnection* Connessione() const { return m_connection; }
    void SetConnessione(TQxSQLConnection* connection) { m_connection = connection; }
    bool Initialized() const { return m_initialized; }

    // Raises EQxError when no connection is assigned.
    void Init();
    // Raises EQxError (#KBA-QX01) for a form that is not a registry form.
    void CfgFormAnaBase(QObject* form);

    // The activation's handlers.
    void xafAnaBaseBeforeExecute();
    void xafAnaBaseInizializedForm(QObject* form);
    void xafAnaBaseAfterExecute() {}
    void xafAnaBaseModalExit() {}

private:
    TAnaFilterCAGs m_ammesse{afi_CAG_None};
    TAnaFilterCAGs m_nascoste;
    TAnaFilterSpecList m_specifics;
    bool m_initialized = false;
    QPointer<TQxSQLConnection> m_connection;
    int m_helpContexts[kAnaFilterCAGCount] = {};
};

// The package's activation module; null until the host creates one.
QX_PERSONS_DATA_EXPORT TdmModAnaAtt* dmModAnaAtt();
QX_PERSONS_DATA_EXPORT void SetDmModAnaAtt(TdmModAnaAtt* module);

// Finds the full value of a code from its last characters: the first row
// whose field ends with text (or, with alsoContains, contains it) gives its
// value to text. The data set's filter and position are kept.
QX_PERSONS_DATA_EXPORT void UnPaddingSearch(TQxQueryCollection& dataSet, const QString& field, QString& text, bool unused, bool alsoContains);

} // namespace Qx
