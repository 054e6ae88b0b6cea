// FrmProtocollo: the keys "STAMPA" (receipt) and "ETICHETTA" (protocol label) of the
// registration shown, printed from what the form shows.

#include "registration/frmprotocollo.h"
#include "registration/stampaprotocollo.h"

#include "core/barra.h"

namespace velmo::registration {

namespace frmprotocollo_stampa {

DatiStampa datiStampa(const FrmProtocollo& f)
{
    return DatiStampa{f.txtNumeroProtocollo->text(), f.DataProtocollo->text(), f.DescMitDest->caption(),
                      f.Oggetto->text(),             f.DescSedeRic->caption(),  f.DescUfficio->caption()};
}

} // namespace frmprotocollo_stampa

void FrmProtocollo::StampaRicevuta()
{
    core::TogliEsitoPrecedente();
    registration::StampaRicevutaProtocollo(frmprotocollo_stampa::datiStampa(*this), Report);
}

void FrmProtocollo::StampaEtichetta()
{
    core::TogliEsitoPrecedente();
    registration::StampaEtichettaProtocollo(frmprotocollo_stampa::datiStampa(*this), Report);
}

} // namespace velmo::registration
