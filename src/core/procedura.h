#pragma once
// How a form procedure handles the unexpected: its statements run as guarded steps; when
// one raises, the operator chooses in the fatal-error dialog to run it again, to go on
// with the next step, or to leave the procedure (every later step is then skipped).
// Nothing escapes a step, so a procedure written this way never throws into a Qt slot.
//
//   void FrmProtocollo::CmdRegistra_Click()
//   {
//       Procedura p(objectName(), QStringLiteral("CmdRegistra_Click"));
//       p.passo([&] { controllaCampi(); });
//       p.passo([&] { registra(); });
//       if (p.abbandonata())
//           return;
//       ...
//   }

#include <QString>

#include <functional>

namespace velmo::core {

class Procedura {
public:
    // modulo: the form's (or module's) name; routine: the procedure's name, as the
    // fatal-error dialog and GestError.log show them.
    Procedura(QString modulo, QString routine);

    // Runs one step. Answers true when it ran to its end, false when it was skipped after
    // an error or the procedure has been left. Retry runs it again as often as asked.
    bool passo(const std::function<void()>& istruzione);

    // True once the operator chose to leave: no later step runs.
    bool abbandonata() const { return abbandonata_; }

    const QString& modulo() const { return modulo_; }
    const QString& routine() const { return routine_; }

private:
    QString modulo_;
    QString routine_;
    bool abbandonata_ = false;
};

// A step whose unexpected error shows "Si è verificato l'errore " and its description with
// Abort, Retry and Ignore (the windows that do not use the fatal-error dialog): Retry runs
// it again, Ignore answers Saltato, Abort Lasciato.
enum class EsitoPasso { Fatto, Saltato, Lasciato };
inline const QString MsgErroreImprevisto = QStringLiteral("Si è verificato l'errore ");
EsitoPasso passoConAvviso(const std::function<void()>& istruzione);

} // namespace velmo::core
