#pragma once
// Base of the MDI forms that show their data for one institute and one
// school year: the school-year form with a second tool bar "Istituto" and
// the drop-down of the institutes, filled after the school years each time
// the form is shown, with the current institute chosen when it is listed.
// ShowAggregate and OnlyAggregate say which institutes the list offers
// (member units only by default); derived forms set them before showing.

#include "addon/qx_addon_export.h"
#include "addon/QxuFAnnoScol.h"

namespace Qx::Qxu {

class QX_ADDON_EXPORT TfmQxuFASDwg : public TfmQxuFAnnoScol {
    Q_OBJECT
public:
    explicit TfmQxuFASDwg(QWidget* parent = nullptr);

    QToolBar* xoaIstituto() const { return m_toolBar; }
    QLabel* laIstituto() const { return m_label; }
    QComboBox* cbIstituti() const { return m_combo; }

    // The chosen institute; 0 when none is chosen.
    int GetSelectediDwgId() const;

    virtual void FillcbIstituti();

    bool ShowAggregate = false;
    bool OnlyAggregate = false;

protected:
    void FillLists() override;

private:
    QToolBar* m_toolBar;
    QLabel* m_label;
    QComboBox* m_combo;
};

} // namespace Qx::Qxu
