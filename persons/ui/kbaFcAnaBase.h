#pragma once
// The person registry form: the base frame above, the detail frames of the
// current filter's category below (created by class name, one page each),
// the operations each category refuses, and the list's columns and sort
// orders rebuilt after every filter. Each form owns its data module.

#include "persons/ui/qx_persons_ui_export.h"
#include "framework/forms/TfmQxChildDBAna.h"
#include "persons/data/kbaMAtt.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QSplitter;
class QTabWidget;

namespace Qx {
class TdmModAnaDB;
class TfrQxBase;
}

namespace Qx::Kba {

class TfrAnaBase;

// What the form shows for one category.
class QX_PERSONS_UI_EXPORT TAnaBaseCagType {
public:
    TAnaBaseCagType(TAnaFilterCAG category, const QStringList& frames, TCfgDenyActions deny, const QStringList& names)
        : Category(category), Frames(frames), Names(names), DenyActions(deny)
    {
    }
    TAnaFilterCAG Category;
    QStringList Frames;
    QStringList Names;
    TCfgDenyActions DenyActions;
};

// A detail page of the form and the frame it shows.
class QX_PERSONS_UI_EXPORT TAnaBaseTabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TAnaBaseTabSheet(QWidget* parent = nullptr);
    QPointer<QWidget> SheetFrame;
};

class QX_PERSONS_UI_EXPORT TfmAnaBase : public TfmQxChildDBAna, public IKbaAnaBaseForm {
    Q_OBJECT
public:
    explicit TfmAnaBase(QWidget* parent = nullptr);
    ~TfmAnaBase() override;

    TfrAnaBase* frAnaSubject() const { return m_frame; }
    QWidget* paBase() const { return m_paBase; }
    QTabWidget* pcDetailContainer() const { return m_pages; }
    QSplitter* Splitter1() const { return m_splitter; }

    // The activation's configuration (IKbaAnaBaseForm).
    void SetAnaFilterCAGAmmesse(const TAnaFilterCAGs& cags) override { m_ammesse = cags; }
    TAnaFilterCAGs AnaFilterCAGAmmesse() const { return m_ammesse; }
    void CagTypeAdd(TAnaFilterCAG cag, const QStringList& frames, const QStringList& names, TCfgDenyActions deny) override;
    void CagTypeClear() { m_cagTypes.clear(); }
    int CagTypeCount() const { return int(m_cagTypes.size()); }
    TdmModAnaDB* DataModule() override { return m_dm; }
    TdmModAnaDB* DataModule() const { return m_dm; }
    void SetCaption(const QString& caption) override { setWindowTitle(caption); }
    void ShowAsMdiChild() override;
    void Release() override;

    // A filter applied at the next idle time (a relative shown in the
    // same form).
    void SetDirectAnaFilter(const TAnaFilter& filter) { m_pendingDirect = filter; }
    bool HasPendingDirectFilter() const { return m_pendingDirect.Categoria != afi_CAG_None; }

    // Detail pages.
    void CaricaFrames(const QStringList& frames, const QStringList& names);
    void ScaricaFrames();
    static void CreaFrame(const QString& className, QObject* owner, QWidget*& frame, QWidget* parent);
    void CagTypeSetCurrent();
    void CambioPaginaBefore(QWidget* page);
    void CambioPaginaAfter(QWidget* page);
    int LastDetailPage() const { return m_lastDetailPage; }
    QWidget* CurrentDetailPage() const;
    void FormStabilizzata(QObject* sender);

    // Filters.
    void ApplicaNuovoFiltro(void (TfrAnaBase::*method)(QObject*));
    void FilterBack();
    void MainFrame_AfterSetFilter(QObject* sender);
    void EseguiOnIdle();
    void FindToggled();
    void RestoreBaseHeight();

    void OpenFormDatasets() override;
    void FrameLoopTerminated(TfrQxBase* frame) override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(bool& accept) override;
    void FormKeyDown(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void WireFrame();
    void ApplyDenyActions(TCfgDenyActions deny);
    void BuildColumns();
    const TAnaBaseCagType* CagType(TAnaFilterCAG cag) const;
    void FirstActivation();
    void ListFocusLeft(Qt::FocusReason reason);
    void LeaveList();

    TdmModAnaDB* m_dm = nullptr;
    TfrAnaBase* m_frame = nullptr;
    QWidget* m_paBase = nullptr;
    QWidget* m_paDetail = nullptr;
    QSplitter* m_splitter = nullptr;
    QTabWidget* m_pages = nullptr;
    TAnaFilterCAGs m_ammesse;
    std::vector<std::unique_ptr<TAnaBaseCagType>> m_cagTypes;
    TAnaFilter m_pendingDirect;
    bool m_firstActivation = true;
    int m_lastDetailPage = -1;
    int m_savedBaseHeight = 0;
    bool m_unloading = false;
};

} // namespace Qx::Kba
