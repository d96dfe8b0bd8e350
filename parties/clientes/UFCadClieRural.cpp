// The tab "Produtor Rural" of the customer register, shown where pesticides
// are sold (PARAFAT.VENDEAGROTOXICOS "S"): the producer's home address, the
// rural property and the pesticide reseller box. Every check passes while
// the tab is hidden.
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"

#include "core/controles/UComboLookup.h"
#include "core/mensagens/UMessageUtil.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

void TFCadClie::PLigaRuralCadClie()
{
  connect(ui->ckRevendedor, &QCheckBox::clicked, this, &TFCadClie::ckRevendedorClick);
}

bool TFCadClie::FProdutorRuralVisivel() const
{
  return ui->PageCliente->isTabVisible(ui->PageCliente->indexOf(ui->TabProdRural));
}

// A reseller has neither producer address nor property: checked, the box
// empties both groups and disables them (the producer's group only for a
// person; a consultation changes no enabled state).
void TFCadClie::ckRevendedorClick()
{
  const bool revendedor = ui->ckRevendedor->isChecked();
  if (m_opcao != u"C") {
    if (ui->CodTipoPes->text().trimmed() != u"J")
      for (QWidget* w : std::initializer_list<QWidget*>{ui->grpProdutor, ui->lblEnderecoPR, ui->lblBairroPR, ui->lblEstadoPR,
                                                        ui->lblCidadePR, ui->lblCepPR, ui->EnderecoPR, ui->BairroPR,
                                                        ui->CodCidadePR, ui->EstadoPR, ui->CEPPR})
        w->setEnabled(!revendedor);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->grpPropriedade, ui->lblNomeProp, ui->lblEstadoProp,
                                                      ui->lblCidadeProp, ui->NomeProp, ui->EstadoProp, ui->CodCidadeProp,
                                                      ui->MostraCidadeProp})
      w->setEnabled(!revendedor);
  }
  if (!revendedor) return;
  for (QLineEdit* e : {ui->EnderecoPR, ui->BairroPR, ui->EstadoPR, ui->CodCidadePR, ui->CEPPR, ui->NomeProp,
                       ui->EstadoProp, ui->CodCidadeProp})
    e->clear();
  ui->MostraCidadePR->setKeyValue({});
  ui->MostraCidadeProp->setKeyValue({});
}

// The person type decides what of the tab may be filled: a natural person
// is never a pesticide reseller (the box unticked and closed); a legal
// person has no producer's home address (the group closed) and may be a
// reseller. Run on every change of the type and after the fields are opened,
// so that the general opening does not undo it.
void TFCadClie::PAjustaRuralPorTipoPessoa()
{
  const QString tipo = ui->CodTipoPes->text().trimmed();
  const std::initializer_list<QWidget*> produtor = {ui->grpProdutor, ui->lblEnderecoPR, ui->lblBairroPR,
                                                    ui->lblEstadoPR,  ui->lblCidadePR,   ui->lblCepPR,
                                                    ui->EnderecoPR,   ui->BairroPR,      ui->CodCidadePR,
                                                    ui->MostraCidadePR, ui->EstadoPR,    ui->CEPPR};
  const std::initializer_list<QWidget*> propriedade = {ui->grpPropriedade, ui->lblNomeProp,    ui->lblEstadoProp,
                                                       ui->lblCidadeProp,  ui->NomeProp,       ui->EstadoProp,
                                                       ui->CodCidadeProp,  ui->MostraCidadeProp};
  // Only a window open for typing gives fields back; a locked one keeps them closed.
  const bool editando = (m_opcao == u"I" || m_opcao == u"A") && ui->Nome->isEnabled();
  if (tipo == u"F") {
    ui->ckRevendedor->setChecked(false);
    ui->ckRevendedor->setEnabled(false);
  } else if (tipo == u"J") {
    for (QWidget* w : produtor) w->setEnabled(false);
    ui->ckRevendedor->setEnabled(editando);
  }
  if (!editando) return;
  // The groups follow the box as its click leaves them.
  const bool revendedor = ui->ckRevendedor->isChecked();
  if (tipo != u"J")
    for (QWidget* w : produtor) w->setEnabled(!revendedor);
  for (QWidget* w : propriedade) w->setEnabled(!revendedor);
}

bool TFCadClie::FValidaEstadoRuralCadClie(QLineEdit* estado, TComboLookup* lista)
{
  if (!FProdutorRuralVisivel()) return true;
  const QString uf = estado->text().trimmed();
  if (estado->isEnabled() && !uf.isEmpty() && !FEstadoCadastradoCadClie(uf))
    return FRecusaCadClie(QStringLiteral("Estado não cadastrado."), estado, true);
  PCarregaCidadesCadClie(lista, uf);
  return true;
}

bool TFCadClie::FValidaEstadoPR() { return FValidaEstadoRuralCadClie(ui->EstadoPR, ui->MostraCidadePR); }

bool TFCadClie::FValidaEstadoProp() { return FValidaEstadoRuralCadClie(ui->EstadoProp, ui->MostraCidadeProp); }

bool TFCadClie::FValidaCidadePR()
{
  return !FProdutorRuralVisivel() ||
         FValidaCidadeGrupoCadClie(ui->CodCidadePR, ui->MostraCidadePR, ui->EstadoPR, false, false);
}

bool TFCadClie::FValidaCidadeProp()
{
  return !FProdutorRuralVisivel() ||
         FValidaCidadeGrupoCadClie(ui->CodCidadeProp, ui->MostraCidadeProp, ui->EstadoProp, false, false);
}

// The producer's postal code is optional; typed, it has its eight digits.
bool TFCadClie::FValidaCepPR()
{
  if (!FProdutorRuralVisivel() || !ui->CEPPR->isEnabled() || ui->CEPPR->isHidden()) return true;
  const QString cep = ui->CEPPR->text().remove(QLatin1Char('-')).trimmed();
  if (cep.isEmpty() || cep.size() > 7) return true;
  return FRecusaCadClie(QStringLiteral("CEP do produtor rural inválido."), ui->CEPPR, false);
}
