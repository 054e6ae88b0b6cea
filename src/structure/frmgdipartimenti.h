#pragma once
// The department editor "Anagrafica Dipartimenti": one row of Tab_Dipartimenti of an
// area shown, created, changed or deleted (when nothing names it). Opened by the
// structure tree, which puts the area into the header TxtCodice (text and tag).

#include "structure/editorstruttura.h"
#include "structure/pannellodipartimenti.h"

namespace velmo::structure {

inline const QString NomeFrmGDipartimenti = QStringLiteral("frmGDipartimenti");
inline const QString MsgDipartimentoUsato = QStringLiteral(
    "Non è possibile cancellare il dipartimento corrente. Esso è già stato utilizzato in altre operazioni di registrazione.");

class frmGDipartimenti : public EditorStruttura {
    Q_OBJECT
public:
    frmGDipartimenti();

    ui::TextBox* TxtCodice;   // header: the area's text, its code in the tag
    ui::Frame* Frame1;
    ui::TextBox* TxtCodiceDip;
    ui::TextBox* txtDenominaz;
    ui::TextBox* txtDom;
    ui::TextBox* TxtTelefono;
    ui::TextBox* TxtFax;
    ui::TextBox* TxtPosta;
    ui::TextBox* TxtDataAttiv;
    ui::TextBox* TxtDataDisattiv;
    ui::TextBox* TxtChiuso;
    ui::CommandButton* CmdStart;

    Q_INVOKABLE void Carica_Dipartimento(const QString& ente, const QString& testoEnte, const QString& dipartimento);
    void ELABORABOTT(const QString& tasto) override;
    void CmdStart_Click();

private:
    void costruisci();
    bool Ctrl_Formale();
    // True when the department is named nowhere; false when it is, or when a read failed
    // (the operator has been told either way).
    bool VerificaSeUsato();
    void SvuotaCampi() override;
    void Registra();
    void Cancella();
    QString ente() const { return TxtCodice->tag(); }
    PannelloDipartimento pannello() const;
};

} // namespace velmo::structure
