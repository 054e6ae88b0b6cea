// FrmProtocollo: the classification rows of a registration (its dossiers in
// Tab_ProFascicoli). A registration not numbered yet keeps them in the list until the save
// sends them; a stored one writes each addition and removal at once.

#include "registration/frmprotocollo.h"

#include "registration/gestoricondivisi.h"
#include "registration/fascicoli.h"
#include "registration/recordprotocollo.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

namespace velmo::registration {

using namespace velmo::core;

void FrmProtocollo::Carica_Fascicoli()
{
    caricaFascicoli(finestra());
}

void FrmProtocollo::CmdNClasse_Click()
{
    aggiungiFascicoli(finestra());
}

void FrmProtocollo::CmdElimina_Click()
{
    eliminaFascicoli(finestra());
}

} // namespace velmo::registration
