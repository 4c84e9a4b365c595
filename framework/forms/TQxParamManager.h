#pragma once
// The parameter manager: shows named parameters (a drop-down for those with
// a list select, a text edit otherwise), reads their values from the global
// values manager and, on Apply, writes the chosen values back there. Each
// step can be done by the owner instead: its handler clears the flag it
// receives and the manager skips its own work.
//
// Default behaviour: a list is loaded from the parameter's select (text =
// second column, id = first); reading selects the item whose id equals the
// stored value; writing stores the selected id in decimal, "0" when none.

#include "framework/forms/qx_forms_export.h"

#include <QVector>
#include <QWidget>

#include <functional>

class QFormLayout;

namespace Qx {

class TQxSQLConnection;

class QX_FORMS_EXPORT TQxXMLParam {
public:
    TQxXMLParam(QString name, QString caption, QString listSelect)
        : m_name(std::move(name)), m_caption(std::move(caption)), m_select(std::move(listSelect)) {}
    QString Name() const { return m_name; }
    QString Caption() const { return m_caption; }
    QString ListSelect() const { return m_select; }
    bool IsList() const { return !m_select.isEmpty(); }
    QString Value() const { return m_value; }
    void SetValue(const QString& value) { m_value = value; }
    QWidget* Control() const { return m_control; }

private:
    friend class TQxParamManager;
    QString m_name, m_caption, m_select, m_value;
    QWidget* m_control = nullptr;
};

using TQxParamCtrlEvent = std::function<void(QWidget* control, TQxXMLParam& param)>;
using TQxParamFlagEvent = std::function<void(QWidget* control, TQxXMLParam& param, bool& doDefault)>;

class QX_FORMS_EXPORT TQxParamManager : public QWidget {
    Q_OBJECT
public:
    explicit TQxParamManager(QWidget* parent = nullptr);

    void SetDBConnection(TQxSQLConnection* connection) { m_connection = connection; }
    // The application codes whose parameters are shown ("QX=").
    QStringList ApplCodeList;

    TQxXMLParam& AddParam(const QString& name, const QString& caption, const QString& listSelect = QString());
    int ParamCount() const { return int(m_params.size()); }
    TQxXMLParam& Param(int i) { return *m_params[i]; }
    TQxXMLParam* FindParam(const QString& name);

    // Creates the controls, fills the lists and reads the values.
    void Load();
    // Writes the controls into the parameters and the global values.
    void Apply();
    // Loads the list of a drop-down from a select (for owners' own lists).
    void FillList(QWidget* combo, const QString& select);

    TQxParamCtrlEvent AfterCreateCtrl;
    TQxParamFlagEvent OnFillListParam;
    TQxParamFlagEvent OnReadParam;
    TQxParamFlagEvent OnWriteParam;

private:
    TQxSQLConnection* m_connection = nullptr;
    QVector<std::shared_ptr<TQxXMLParam>> m_params;
    QFormLayout* m_layout = nullptr;
};

} // namespace Qx
