#pragma once
// Base of the MDI forms that show their data for one school year: the
// control bar at the top holds the tool bar "Anno Scolastico" with the
// drop-down of the school years of the current institute. Each time the
// form is shown the list is filled again from the global values and the
// current school year is chosen (when the institute's validity holds it);
// that choice is not a user change, so no change signal of the drop-down
// fires. Derived forms put their own widgets in ClientLayout() and attach
// their own handlers to the drop-down.
//
// When the user changes the current parameters, FollowParams() fills the
// lists again and then calls ParamsChanged(), which derived forms override
// to reload their data.

#include "addon/qx_addon_export.h"
#include "framework/forms/TfmQxChildDB.h"

#include <QDate>
#include <QVariant>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QToolBar;
class QVBoxLayout;

namespace Qx::Qxu {

class QX_ADDON_EXPORT TfmQxuFAnnoScol : public TfmQxChildDB {
    Q_OBJECT
public:
    explicit TfmQxuFAnnoScol(QWidget* parent = nullptr);

    QToolBar* xoaAnnoScolastico() const { return m_toolBar; }
    QLabel* laAnnoScolastico() const { return m_label; }
    QComboBox* cbAnniScolastici() const { return m_combo; }

    // The chosen school year; 0 when none is chosen.
    int GetSelectediAnsId() const;
    // The system bounds of the chosen school year (invalid when none is chosen).
    QDate GetSelectdAnsTarvoInizio() const;
    QDate GetSelectdAnsTarvoFine() const;
    // One column of TAns_AnniScolast for a school year; Null when the year
    // does not exist. The column name comes from the program only.
    QVariant GetValueTAns(int iAnsId, const QString& column) const;

    virtual void FillcbAnniScolastici();

    // The current parameters changed: the lists follow, then ParamsChanged.
    void FollowParams();

protected:
    // The bar above the client area; derived forms may add tool bars.
    QHBoxLayout* ControlBarLayout() const { return m_controlBar; }
    QVBoxLayout* ClientLayout() const { return m_client; }
    // Fills the lists (the school years here; derived forms add theirs).
    virtual void FillLists();
    // After the lists followed a change of the current parameters.
    virtual void ParamsChanged() {}
    void showEvent(QShowEvent* event) override;

private:
    QHBoxLayout* m_controlBar;
    QVBoxLayout* m_client;
    QToolBar* m_toolBar;
    QLabel* m_label;
    QComboBox* m_combo;
};

} // namespace Qx::Qxu
