#pragma once
// The registry's search form: the framework's search form that can start
// positioned on the first row whose column begins with a given text (letter
// case and accents ignored).

#include "persons/ui/qx_persons_ui_export.h"
#include "framework/forms/TfmQxSearch.h"

namespace Qx::Kba {

class QX_PERSONS_UI_EXPORT TfmKbaSearch : public TfmQxSearch {
    Q_OBJECT
public:
    explicit TfmKbaSearch(QWidget* parent = nullptr);

    // The text to start on.
    void SetStartingText(const QString& text) { m_startingText = text; }
    QString StartingText() const { return m_startingText; }
    // Asks to start on the row whose column fieldIndex (among GetFields)
    // begins with the starting text, once the form is shown.
    void StartingPosPerform(int fieldIndex);
    bool StartingPosRequested() const { return m_startRequested; }
    int StartingField() const { return m_startField; }

    // Moves to the starting row, when one was requested and the list is
    // open; false when nothing was found or nothing was asked.
    bool PerformStartingPos();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_startingText;
    int m_startField = -1;
    bool m_startRequested = false;
};

} // namespace Qx::Kba
