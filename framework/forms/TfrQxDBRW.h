#pragma once
// The read/write frame: a page control pcMain with the list page tsGrid and
// the detail page tsDetail, and the record actions of alFrame on the tool
// bar and the frame's context menu. The actions are enabled exactly as the
// main data source's state allows; xacInsert and xacDelete can be locked.
// Inserting or editing shows the detail page; posting first writes what
// the detail controls hold (a refused value stops the post). While a row is
// edited the pages cannot be switched.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfrQxDB.h"

#include <vector>

class QFormLayout;
class QMenu;
class QTabWidget;

namespace Qx {

class TQxActionList;
class TQxDataSetAction;

class QX_FORMS_EXPORT TfrQxDBRW : public TfrQxDB {
    Q_OBJECT
public:
    explicit TfrQxDBRW(QWidget* parent = nullptr);

    QTabWidget* pcMain() const { return m_pages; }
    QWidget* tsGrid() const { return m_grid; }
    QWidget* tsDetail() const { return m_detail; }
    QFormLayout* DetailLayout() const { return m_detailLayout; }
    // Adds a labelled control to the detail page.
    void AddDetailField(const QString& caption, QWidget* control);
    // The caption of the detail field bound to a column of the main data
    // set; empty when the frame shows no such field.
    QString FieldCaption(const QString& field) const;
    void SetTabsVisible(bool visible);
    void ShowGridPage();
    void ShowDetailPage();

    TQxActionList* alFrame() const { return m_actions; }
    TQxDataSetAction* xacFirst() const { return m_first; }
    TQxDataSetAction* xacPrior() const { return m_prior; }
    TQxDataSetAction* xacNext() const { return m_next; }
    TQxDataSetAction* xacLast() const { return m_last; }
    TQxDataSetAction* xacInsert() const { return m_insert; }
    TQxDataSetAction* xacDelete() const { return m_delete; }
    TQxDataSetAction* xacEdit() const { return m_edit; }
    TQxDataSetAction* xacPost() const { return m_post; }
    TQxDataSetAction* xacCancel() const { return m_cancel; }
    TQxDataSetAction* xacRefresh() const { return m_refresh; }
    QAction* xacTrash() const { return m_trash; }
    QAction* xacSetDisable() const { return m_disable; }
    QMenu* RecordMenu() const { return m_menu; }
    // Hides the action's button (the action and its shortcut stay).
    void SetActionVisible(QAction* action, bool visible);

    // Posts the main row after committing the detail controls, with the
    // rows of SavedWithMain in the same transaction.
    virtual void PostRecord();
    virtual void CancelRecord();
    // Moves the current row to the trash (DDELETE) or disables it (DEND).
    void TrashRecord();
    void DisableRecord();
    // After a save, a cancel or a delete through the frame's actions: the
    // list page comes back and its list takes the keyboard, so that the
    // next record shortcut or typed search reaches this frame.
    void ReturnToList();

protected:
    // Around every state change of xdsMain: the before step runs from the
    // frame's own actions, the after step on every change.
    virtual void xdsMainBeforeStateChange() {}
    virtual void xdsMainAfterStateChange();
    // Asked before the page changes; false keeps the current page.
    virtual bool pcMainChanging(int newPage);
    // Called on a page change that was allowed.
    virtual void pcMainChange(int page);
    // Sources whose rows are edited with the main row and saved with it,
    // after it, as one save; none here.
    virtual std::vector<TQxDataSource*> SavedWithMain() const { return {}; }
    // The control of the list page that ReturnToList focuses; none here.
    virtual QWidget* ListControl() const { return nullptr; }

private:
    void BuildActions();
    void FocusFirstDetailControl();
    void StampCurrent(const QString& field, const QString& question);
    bool StampAllowed(const QString& field) const;

    QTabWidget* m_pages = nullptr;
    QWidget* m_grid = nullptr;
    QWidget* m_detail = nullptr;
    QFormLayout* m_detailLayout = nullptr;
    TQxActionList* m_actions = nullptr;
    TQxDataSetAction *m_first = nullptr, *m_prior = nullptr, *m_next = nullptr, *m_last = nullptr;
    TQxDataSetAction *m_insert = nullptr, *m_delete = nullptr, *m_edit = nullptr;
    TQxDataSetAction *m_post = nullptr, *m_cancel = nullptr, *m_refresh = nullptr;
    QAction* m_trash = nullptr;
    QAction* m_disable = nullptr;
    QMenu* m_menu = nullptr;
    int m_page = 0;
    bool m_switching = false;
};

} // namespace Qx
