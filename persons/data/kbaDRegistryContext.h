#pragma once
// What the rule modules of the registry see of the data module that runs
// them: the current category and person, the existence checks, the detail
// collections whose rows the rules read, and the few operations of one rule
// module that another one needs. The data module implements it and hands
// it to each rule module it creates.

#include "persons/data/qx_persons_data_export.h"
#include "persons/data/kbaMAtt.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>

namespace Qx {

class TQxQueryCollection;
class TQxQueryProp;

// Result of the duplicate-person check.
struct QX_PERSONS_DATA_EXPORT TDatiBaseSoggetto {
    int iAnaId = -1; // -1 none found; 0 found but different (by-key form)
    QString sAnaCognome;
    QString sAnaNome;
    QDate dAnaNascita;
    int iSrpcId = 0;
    QString sComDesc;
    QString sSrpcCodCata;
};

class QX_PERSONS_DATA_EXPORT IKbaRegistryContext {
public:
    virtual ~IKbaRegistryContext() = default;

    // The current filter's category; none without a filter.
    virtual TAnaFilterCAG CurrentCategoria() const = 0;
    // The person whose details are shown and saved.
    virtual int GetValueIAnaId() const = 0;
    // 100 while the registry list saves an insert, 101 an update, else 0.
    virtual int AnaBaseTag() const = 0;

    // Existence checks.
    virtual TDatiBaseSoggetto EsisteSoggetto(const QString& surname, const QString& name, const QDate& birth) = 0;
    virtual TDatiBaseSoggetto EsisteSoggetto(int key, const QString& surname, const QString& name, const QDate& birth) = 0;
    virtual bool EsisteCagCode(const QString& code, int cagId, int anaId) = 0;
    virtual int ContaRecord(const QString& table, const QString& condition) = 0;

    // The collections whose current rows the rules read (and, for the
    // addresses, fill with the keys a save generates).
    virtual TQxQueryCollection* xqcAnaBase() const = 0;
    virtual TQxQueryCollection* xqcAnaAbt() const = 0;
    virtual TQxQueryCollection* xqcAnaTel() const = 0;
    virtual TQxQueryCollection* xqcAnaGpt() const = 0;
    virtual TQxQueryCollection* xqcAnaCAg() const = 0;

    // The person rules run on a relative's person row, with his key as the
    // current person until they return or raise.
    virtual void AnaBaseBeforeExecAs(int key, TQxQueryProp& prop, bool flag, bool& execute, const TQxQueryCollection* row) = 0;

    // Geography: the place valid at a date, and the postal codes, hamlets
    // and combinations an address adds on the fly.
    virtual int ControllaComune(int place, const QDate& date, bool confirm) = 0;
    virtual int Insert_TCAP(const QString& code) = 0;
    virtual int Insert_TFraQua(const QString& description) = 0;
    virtual int Insert_TComCap(int capId, int fraQuaId, int srpcId, const QDate& start) = 0;
    virtual QSqlRecord SelectOne_TSrpc(int place) = 0;
};

} // namespace Qx
