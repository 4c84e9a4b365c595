#pragma once
// The classes' frame: the classes of the year in their order (moved with
// Ctrl+Up and Ctrl+Down), each with course year, section, course of study,
// site and specialisation. The site and specialisation lists follow the
// year and institute chosen in the form.

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfrQxOrdGrid.h"

namespace Qx {
class TQxDBEdit;
class TQxDBLookupEdit;
class TfmQxSearch;
}

namespace Qx::Kbc {

class QX_CLASSES_CORE_EXPORT TfrkbcClassi : public TfrQxOrdGrid {
    Q_OBJECT
public:
    explicit TfrkbcClassi(QWidget* parent = nullptr);
    void SetSediDataOwnerAnnoScol(int iAnsId, int iDwgId);

    TQxDBLookupEdit* xdliAcsId() const { return m_acs; }
    TQxDBLookupEdit* xdliAcsId1() const { return m_acs1; }
    TQxDBLookupEdit* xdliSezId() const { return m_sez; }
    TQxDBLookupEdit* xdliIndId() const { return m_ind; }
    TQxDBLookupEdit* xdliDwgSedId() const { return m_sed; }
    TQxDBLookupEdit* xdliSpzId() const { return m_spz; }

private:
    void xdsMainDataChange();
    void xdliAcsIdChangeFKValue();
    void xdliSpzIdChangeFKValue();
    void xdliSpzIdShowSearchForm(TfmQxSearch* form);

    TQxDBLookupEdit* m_acs;
    TQxDBLookupEdit* m_acs1;
    TQxDBLookupEdit* m_sez;
    TQxDBLookupEdit* m_ind;
    TQxDBLookupEdit* m_sed;
    TQxDBLookupEdit* m_spz;
    TQxDBEdit* m_sperim;
    TQxDBEdit* m_special;
};

} // namespace Qx::Kbc
