#include "persons/data/kbaDAuxCAG.h"

#include "framework/QxDbUtils.h"
#include "framework/QxMessages.h"
#include "framework/TQxQueryCollection.h"
#include "persons/data/kbaDRegistryContext.h"
#include "persons/data/kbaUKonst.h"
#include "persons/data/kbaUQrySupport.h"
#include "persons/data/kbaUStmt.h"

namespace Qx {

using namespace Internal;

namespace {

// The plural name of a category in upper case.
QString categoryName(int cag)
{
    return FilterBase_Description(cag * 3 + int(filterMany)).toUpper();
}

} // namespace

TdmAuxCag::TdmAuxCag(IKbaRegistryContext& registry) : m_registry(registry) {}

void TdmAuxCag::AnaCAgQxBeforeExec(TQxQueryProp& prop, bool, bool& execute)
{
    if (prop.Kind == skDelete) {
        const int rowCag = IntOr(m_registry.xqcAnaCAg()->FieldValue(QStringLiteral("ICAGID")), -1);
        // The category of the list cannot be removed: none of the
        // statements runs, and the refusal is said once.
        if (int(m_registry.CurrentCategoria()) == rowCag) {
            if (prop.Index == 0)
                QxMessageDlg(QxFormat(QString::fromUtf8(_kba_01014), {categoryName(rowCag)}), mtInformation, mbOk);
            execute = false;
        }
        return;
    }
    if (prop.Kind == skUpdate) {
        QxMessageDlg(QString::fromUtf8(_kba_01015), mtWarning, mbOk);
        execute = false;
        return;
    }
    if (prop.Kind != skInsert)
        return;
    const int cag = IntOr(StmtValue(prop, m_registry.xqcAnaCAg(), QStringLiteral("ICAGID")), 0);
    const int count = QxScalar(Connessione(),
                                QxFormat(QStringLiteral("SELECT COUNT(*) AS Numero FROM TANACAG WHERE (iAnaID = %d) AND (ICagID = %d)  "),
                                         {m_registry.GetValueIAnaId(), cag}),
                                {}, QStringLiteral("Conteggio delle categorie non riuscito"))
                          .toInt();
    if (count != 0) {
        QxMessageDlg(QxFormat(QString::fromUtf8(_kba_01016), {categoryName(cag)}), mtInformation, mbOk);
        execute = false;
        return;
    }
    ControllaParametro(prop, QStringLiteral("iAnaId"), m_registry.GetValueIAnaId());
}

} // namespace Qx
