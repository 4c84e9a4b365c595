#pragma once
// The first-start dialog: on an empty database it asks for the institute,
// its main site and the current school year, and writes them.

#include "framework/forms/TfmQxOkCancDlg.h"
#include "host/QxFirstStart.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace Qx {

class TfmQxPrimoAvvio : public TfmQxOkCancDlg {
    Q_OBJECT
public:
    explicit TfmQxPrimoAvvio(TQxSQLConnection& connection, QWidget* parent = nullptr);

    QxFirstStartData Data() const;

protected:
    // Writes the data; a refusal keeps the dialog open with the reason.
    bool CanClose() override;

private:
    QLineEdit* Field(const QString& name);

    TQxSQLConnection& m_connection;
    QLineEdit* m_breve;
    QLineEdit* m_esteso;
    QLineEdit* m_mecc;
    QLineEdit* m_sede;
    QLineEdit* m_indirizzo;
    QSpinBox* m_anno;
    QLabel* m_error;
};

} // namespace Qx
