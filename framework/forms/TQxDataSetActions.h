#pragma once
// The data-set actions: QActions bound to a data source, enabled exactly as
// the source's state allows, with the suite's shortcuts. A locked action
// (SetLocked) stays disabled whatever the state. Enabling is recomputed by
// Update(), which the action list runs at idle time.

#include "framework/forms/qx_forms_export.h"
#include "framework/TQxDataSource.h"

#include <QAction>
#include <QPointer>
#include <QStyle>

#include <functional>

namespace Qx {

class TQxQueryCollection;

class QX_FORMS_EXPORT TQxDataSetAction : public QAction {
    Q_OBJECT
public:
    TQxDataSetAction(const QString& caption, QObject* parent);

    TQxDataSource* DataSource() const { return m_source; }
    void SetDataSource(TQxDataSource* source) { m_source = source; }
    bool Locked() const { return m_locked; }
    void SetLocked(bool locked);

    // Recomputes enabled (false while locked or without a data source).
    void Update();
    // Runs the action's work under the event guard.
    void Execute();

    // Replaces the work of the action (the frame's own handler); the
    // default work runs when none is set.
    std::function<void()> OnExecute;
    // Extra condition on enabling, asked after the state's own.
    std::function<bool()> OnUpdate;

    // The state's own answer; descendants state their rule.
    virtual bool Allowed(const TQxDataSource& source, const TQxQueryCollection& ds) const = 0;
    virtual void DefaultExecute(TQxDataSource& source, TQxQueryCollection& ds) = 0;

private:
    QPointer<TQxDataSource> m_source;
    bool m_locked = false;
};

// The theme's icon when there is one, else the style's own.
QX_FORMS_EXPORT QIcon QxActionIcon(const char* themeName, QStyle::StandardPixmap fallback);

#define QX_DATASET_ACTION(Name)                                                                  \
    class Name final : public TQxDataSetAction {                                                 \
    public:                                                                                      \
        explicit Name(QObject* parent = nullptr);                                                \
        bool Allowed(const TQxDataSource& source, const TQxQueryCollection& ds) const override; \
        void DefaultExecute(TQxDataSource& source, TQxQueryCollection& ds) override;            \
    };

QX_DATASET_ACTION(TQxDataSetFirst)
QX_DATASET_ACTION(TQxDataSetPrior)
QX_DATASET_ACTION(TQxDataSetNext)
QX_DATASET_ACTION(TQxDataSetLast)
QX_DATASET_ACTION(TQxDataSetInsert)
QX_DATASET_ACTION(TQxDataSetDelete)
QX_DATASET_ACTION(TQxDataSetEdit)
QX_DATASET_ACTION(TQxDataSetPost)
QX_DATASET_ACTION(TQxDataSetCancel)
QX_DATASET_ACTION(TQxDataSetRefresh)

#undef QX_DATASET_ACTION

} // namespace Qx
