#pragma once
// A frame bound to one query collection through its main data source
// xdsMain. The form binds the collection (xdsMain()->SetDataSet); the
// frame opens it when asked (OpenDatasets) and lists its data sources, so a
// form can tell whether anything is being edited.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfrQxVuoto.h"

#include <QList>

namespace Qx {

class TQxDataSource;
class TQxQueryCollection;

class QX_FORMS_EXPORT TfrQxDB : public TfrQxVuoto {
    Q_OBJECT
public:
    explicit TfrQxDB(QWidget* parent = nullptr);

    TQxDataSource* xdsMain() const { return m_main; }
    TQxQueryCollection* MainDataSet() const;
    // Binds the collection to xdsMain.
    void SetDataSet(TQxQueryCollection* dataSet);
    // Every data source of the frame (xdsMain first).
    QList<TQxDataSource*> DataSources() const;
    // The first data source inserting or editing; null when none.
    TQxDataSource* SourceInEdit() const;
    // Opens the main data set when it is closed.
    virtual void OpenDatasets();

    void FrameEnter() override;

private:
    TQxDataSource* m_main = nullptr;
};

} // namespace Qx
