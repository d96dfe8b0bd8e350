// The addresses of the customer register: the main street and its search
// (F11), the billing and delivery groups, the NF-e group and "Endereço
// único", the postal-code fills of the four groups (the web service first,
// then table CEP), the copies of the main address while a customer is
// included, and the checks of the groups that "&OK" runs. States, cities and
// postal codes reach the database as bound values only; the web lookup gets
// the digits of the postal code only.
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/consultas/UConsultaCep.h"
#include "core/consultas/UFiltroCep.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UCursorEspera.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/funcoes/UFuncoesGradeTexto.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "parties/clientes/UCep.h"
#include "parties/clientes/ULocalEntregaController.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <functional>

namespace {

TConexaoBanco* cnEndCadClie() { return TConexoesPrograma::get()->CnOrvalis(); }

QString semHifenEndCadClie(const QLineEdit* e) { return e->text().remove(QLatin1Char('-')).trimmed(); }

bool vazioEndCadClie(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }

// The street of a row of CEP: its kind, a full stop and the name, or the
// name alone when the row has no kind.
QString ruaEndCadClie(const TCep& linha)
{
  const QString tipo = linha.Tipoloc.trimmed();
  return tipo.isEmpty() ? linha.Rua.trimmed() : tipo + QStringLiteral(". ") + linha.Rua.trimmed();
}

} // namespace

// ------------------------------------------------------------------ set-up

QString TFCadClie::FChaveCidadeCadClie(const TComboLookup* lista, const QString& nome)
{
  const QString procurado = nome.trimmed().toUpper();
  if (procurado.isEmpty()) return {};
  for (int i = 0; i < lista->count(); ++i)
    if (lista->itemText(i).trimmed().toUpper() == procurado) return lista->itemData(i).toString();
  return {};
}

TFCadClie::TGrupoEnderecoCadClie TFCadClie::FGrupoEnderecoCadClie(const QString& sufixo)
{
  if (sufixo == u"Cob")
    return {sufixo,         ui->CepCob,   ui->EnderecoCob,     ui->NumeroCob, ui->ComplementoCob,
            ui->BairroCob,  ui->EstadoCob, ui->CodCidadeCob,   ui->MostraCidadeCob, &m_cepCobLembrado};
  if (sufixo == u"Ent")
    return {sufixo,         ui->CepEnt,   ui->EnderecoEnt,     ui->NumeroEnt, ui->ComplementoEnt,
            ui->BairroEnt,  ui->EstadoEnt, ui->CodCidadeEnt,   ui->MostraCidadeEnt, &m_cepEntLembrado};
  if (sufixo == u"Nfe")
    return {sufixo,           ui->edtCepNfe,    ui->EnderecoNfe,     ui->NumeroNfe,          ui->ComplementoNfe,
            ui->edtBairroNfe, ui->edtEstadoNfe, ui->edtCodCidadeNfe, ui->cmbMostraCidadeNfe, &m_cepNfeLembrado};
  return {QStringLiteral("Prin"), ui->Cep,    ui->Endereco,  ui->edtNumero,    ui->edtComplemento,
          ui->Bairro,             ui->Estado, ui->CodCidade, ui->MostraCidade, nullptr};
}

namespace {

// A small button put right after a field in the row that holds it.
QToolButton* botaoAoLadoEndCadClie(QWidget* campo, const QString& nome, const QString& texto, const QString& dica)
{
  auto* botao = new QToolButton(campo->parentWidget());
  botao->setObjectName(nome);
  botao->setText(texto);
  botao->setToolTip(dica);
  botao->setFocusPolicy(Qt::NoFocus);
  for (QBoxLayout* linha : campo->parentWidget()->findChildren<QBoxLayout*>())
    if (const int i = linha->indexOf(campo); i >= 0) {
      linha->insertWidget(i + 1, botao);
      break;
    }
  return botao;
}

} // namespace

void TFCadClie::PLigaEnderecosCadClie()
{
  connect(ui->btCep, &QToolButton::clicked, this, &TFCadClie::btCepClick);
  m_btnCepNfeCadClie = botaoAoLadoEndCadClie(ui->edtCepNfe, QStringLiteral("btnCepNfe"), QStringLiteral("..."),
                                             QStringLiteral("Buscar o endereço do CEP"));
  m_btnInfoCadClie = botaoAoLadoEndCadClie(ui->btnLocaisEntrega, QStringLiteral("btnInfo"), QStringLiteral("?"),
                                           QStringLiteral("Locais de Entrega"));
  connect(m_btnInfoCadClie, &QToolButton::clicked, this, &TFCadClie::btnInfoClick);
  // Entered with Enter while their code is empty, these lists drop down.
  ui->cmbMostraCidadeNfe->setCodigo(ui->edtCodCidadeNfe);
  ui->MostraCidadePR->setCodigo(ui->CodCidadePR);
  ui->MostraCidadeProp->setCodigo(ui->CodCidadeProp);
  ui->grpProdutor->setTitle(QStringLiteral("Endereço Residencial do Produtor"));
  ui->grpPropriedade->setTitle(QStringLiteral("Dados da Propriedade Rural"));
  const std::pair<QToolButton*, const char*> botoes[] = {
    {ui->btCepCob, "Cob"}, {ui->btCepEnt, "Ent"}, {m_btnCepNfeCadClie, "Nfe"}};
  for (const auto& [botao, sufixo] : botoes) {
    const QString s = QString::fromLatin1(sufixo);
    connect(botao, &QToolButton::clicked, this, [this, s] { PBuscaCepGrupoCadClie(s); });
  }
  ui->btnRecuperaCPFCNPJ->setToolTip(QStringLiteral("Procurar dados de CNPJ/CPF na Receita Federal"));
  connect(ui->btnRecuperaCPFCNPJ, &QToolButton::clicked, this, &TFCadClie::btnRecuperaCPFCNPJClick);
  connect(qApp, &QApplication::focusChanged, this, &TFCadClie::PFocoEnderecosCadClie);
  // The NF-e address is typed (and checked) only where invoices print it:
  // NF-e or NFS-e, NFC-e or REDF.
  bool enderecoNfe = m_usaNFe;
  bool redf = false;
  try {
    redf = FUtilizaREDF(cnEndCadClie());
    enderecoNfe = enderecoNfe || FUtilizaNFCe(cnEndCadClie()) || redf;
  } catch (const EErro&) {
  }
  ui->gbEnderecoNfe->setTitle(redf ? QStringLiteral("Endereço Nota Fiscal Eletrônica/REDF")
                                   : QStringLiteral("Endereço Nota Fiscal Eletrônica"));
  ui->gbEnderecoNfe->setEnabled(enderecoNfe);
  m_cepCobLembrado.clear();
  m_cepEntLembrado.clear();
  m_cepNfeLembrado.clear();
  PLigaRuralCadClie();
}

// ------------------------------------------------------------------ exits and entries

std::optional<bool> TFCadClie::FSaidaEnderecoCadClie(QWidget* campo, bool comEnter)
{
  const bool inclusao = m_opcao == u"I";
  // Whether the key is spent, as FSaidaCampoCadClie answers.
  auto gasta = [this, campo](bool aceito) { return !aceito || focusWidget() != campo; };
  if (campo == ui->Bairro) {
    PSaidaBairroCadClie();
    if (comEnter) return std::nullopt;  // the district's own check follows
    return false;
  }
  if (campo == ui->InscEst || campo == ui->InscMun) {
    if (inclusao && ultimaTecla() != Qt::Key_Up) PCopiaEndereco();
    if (comEnter && campo == ui->InscEst) return std::nullopt;
    return false;
  }
  if (campo == ui->edtNumero) {
    PSaidaNumeroCadClie();
    const bool aceito = FValidaNumero(ui->edtNumero);
    return comEnter && !aceito;
  }
  if (campo == ui->edtComplemento) {
    PSaidaComplementoCadClie(comEnter);
    return false;
  }
  if (campo == ui->ComplementoNfe) {
    const bool aceito = FSaidaComplementoNfeCadClie(comEnter);
    return comEnter && gasta(aceito);
  }
  // Left with Enter or Tab.
  const bool enterOuTab = comEnter || ultimaTecla() == Qt::Key_Tab;
  if (campo == ui->CepCob || campo == ui->CepEnt) {
    if (!enterOuTab) return false;
    return gasta(FSaidaCepGrupoCadClie(campo == ui->CepCob ? QStringLiteral("Cob") : QStringLiteral("Ent")));
  }
  if (campo == ui->edtCepNfe) {
    if (!enterOuTab) return false;
    return gasta(FValidaCepNfe());
  }
  // The delivery city is the last field of the addresses: the next tab follows.
  if (campo == ui->MostraCidadeEnt && enterOuTab) {
    if (comEnter && !CodCidadeEntExit2(true)) return true;
    PSegueDaEntregaCadClie();
    return true;
  }
  if (!comEnter) {
    if (campo == ui->Endereco) setDica(m_dicaAntesEnderecoCadClie);
    return std::nullopt;
  }
  // Left with Enter only.
  if (campo == ui->Cep) {
    // The address is looked for again only for a postal code changed.
    if (FSomenteNumeros(ui->Cep->text()) == FSomenteNumeros(m_cepPrincipalAoEntrar)) return false;
    m_cepPrincipalAoEntrar = ui->Cep->text();
    OrganizaCep();
    return focusWidget() != campo;
  }
  const std::pair<QWidget*, std::function<bool()>> saidas[] = {
    {ui->Endereco,
     [this] {
       setDica(m_dicaAntesEnderecoCadClie);
       return EnderecoExit2();
     }},
    {ui->EnderecoCob, [this] { return EnderecoCobExit2(); }},
    {ui->EnderecoEnt, [this] { return EnderecoEntExit2(); }},
    {ui->EstadoCob, [this] { return EstadoCobExit2(); }},
    {ui->EstadoEnt, [this] { return EstadoEntExit2(); }},
    {ui->CodCidadeCob, [this] { return CodCidadeCobExit2(true); }},
    {ui->MostraCidadeCob, [this] { return CodCidadeCobExit2(true); }},
    {ui->CodCidadeEnt, [this] { return CodCidadeEntExit2(true); }},
    {ui->ComplementoEnt, [this] { return FNormalizaComplementoEnt(); }},
    {ui->EnderecoNfe, [this] { return FValidaEnderecoNfe(); }},
    {ui->NumeroNfe, [this] { return FValidaNumero(ui->NumeroNfe); }},
    {ui->edtBairroNfe, [this] { return FValidaBairroNfe(); }},
    {ui->edtEstadoNfe, [this] { return FValidaEstadoNfe(); }},
    {ui->edtCodCidadeNfe, [this] { return FValidaCidadeNfe(true); }},
    {ui->cmbMostraCidadeNfe, [this] { return FValidaCidadeNfe(true); }},
    {ui->EstadoPR, [this] { return FValidaEstadoPR(); }},
    {ui->CodCidadePR, [this] { return FValidaCidadePR(); }},
    {ui->MostraCidadePR, [this] { return FValidaCidadePR(); }},
    {ui->CEPPR, [this] { return FValidaCepPR(); }},
    {ui->EstadoProp, [this] { return FValidaEstadoProp(); }},
    {ui->CodCidadeProp, [this] { return FValidaCidadeProp(); }},
    {ui->MostraCidadeProp, [this] { return FValidaCidadeProp(); }},
  };
  for (const auto& [widget, saida] : saidas)
    if (widget == campo) return gasta(saida());
  return std::nullopt;
}

void TFCadClie::PFocoEnderecosCadClie(QWidget* antigo, QWidget* novo)
{
  if (!novo || !isAncestorOf(novo)) return;
  // The exits that Enter did not run: it runs them before the focus moves.
  // A refusal that gives the focus back to its field leaves no exit behind;
  // leaving for "&Cancelar" or "&Sair" checks nothing.
  static bool emSaida = false;
  const bool abandona = novo == ui->BtCancelar || novo == ui->BtSair;
  if (antigo && isAncestorOf(antigo) && !FEnterEmCurso() && !emSaida && !abandona &&
      (m_opcao == u"I" || m_opcao == u"A")) {
    const QScopedValueRollback<bool> saindo(emSaida, true);
    FSaidaEnderecoCadClie(antigo, false);
  }
  if (novo == focusWidget()) PEntraCampoEnderecoCadClie(novo);
}

void TFCadClie::PEntraCampoEnderecoCadClie(QWidget* campo)
{
  if (campo == ui->Endereco) {
    m_dicaAntesEnderecoCadClie = dicaTexto();
    setDica(QStringLiteral("*** Para procurar o endereço - Tecle F11 ***"));
  } else if (campo == ui->Cep) {
    m_cepPrincipalAoEntrar = ui->Cep->text();
  } else if (campo == ui->CepCob) {
    m_cepCobLembrado = ui->CepCob->text();
  } else if (campo == ui->CepEnt) {
    m_cepEntLembrado = ui->CepEnt->text();
  } else if (campo == ui->edtCepNfe) {
    m_cepNfeLembrado = ui->edtCepNfe->text();
  } else if ((campo == ui->CodCidade || campo == ui->MostraCidade) && !m_desabilitandoCamposCadClie) {
    // The main city asks for its state first; a foreign customer ("EX") needs no registered state.
    const QString uf = ui->Estado->text().trimmed().toUpper();
    if (uf.isEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("O estado não pode ficar em branco."));
      PFocaCampoCadClie(ui->Estado);
    } else if (uf != u"EX" && !FEstadoCadastradoCadClie(uf)) {
      FRecusaCadClie(QStringLiteral("O estado não está cadastrado."), ui->Estado, true);
    }
  } else if (m_opcao != u"I" && m_opcao != u"A") {
    return;
  } else if (campo == ui->CodCidadeCob || campo == ui->MostraCidadeCob) {
    PEntraCidadeCadClie(ui->EstadoCob, true);
  } else if (campo == ui->CodCidadeEnt || campo == ui->MostraCidadeEnt) {
    PEntraCidadeCadClie(ui->EstadoEnt, true);
  } else if ((campo == ui->edtCodCidadeNfe && ui->edtEstadoNfe->isEnabled()) || campo == ui->cmbMostraCidadeNfe) {
    PEntraCidadeCadClie(ui->edtEstadoNfe, true);
  } else if (campo == ui->CodCidadePR || campo == ui->MostraCidadePR) {
    PEntraCidadeCadClie(ui->EstadoPR, false);
  } else if (campo == ui->CodCidadeProp || campo == ui->MostraCidadeProp) {
    PEntraCidadeCadClie(ui->EstadoProp, false);
  }
}

bool TFCadClie::FEstadoCadastradoCadClie(const QString& estado)
{
  try {
    TConsulta q(cnEndCadClie());
    q.setSQL(QStringLiteral("Select Estado From Estados Where Estado = :PEstado"));
    q.ParamByName(QStringLiteral("PEstado")).setAsString(estado.trimmed().toUpper());
    q.Open();
    return !q.IsEmpty();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return false;
  }
}

// Entering the city of a group asks for its state first.
void TFCadClie::PEntraCidadeCadClie(QLineEdit* estado, bool exigeEstado)
{
  const QString uf = estado->text().trimmed();
  if (uf.isEmpty()) {
    if (!exigeEstado) return;
    TMessageUtil::FAlerta(QStringLiteral("O estado não pode ficar em branco."));
    PFocaCampoCadClie(estado);
    return;
  }
  if (!FEstadoCadastradoCadClie(uf)) FRecusaCadClie(QStringLiteral("Estado não cadastrado."), estado, true);
}

// ------------------------------------------------------------------ states, cities and streets of the groups

// The state of the billing or delivery group: a state of the table; an empty
// one takes the main state in an inclusion, otherwise the group's cities are
// those of its state.
bool TFCadClie::FEstadoGrupoCadClie(QLineEdit* estado, TComboLookup* lista)
{
  if (!estado->isEnabled()) return true;
  const QString uf = estado->text().trimmed();
  if (!uf.isEmpty() && !FEstadoCadastradoCadClie(uf))
    return FRecusaCadClie(QStringLiteral("Estado não cadastrado."), estado, true);
  if (uf.isEmpty() && m_opcao == u"I") estado->setText(ui->Estado->text().trimmed());
  else PCarregaCidadesCadClie(lista, uf);
  return true;
}

bool TFCadClie::EstadoCobExit2() { return FEstadoGrupoCadClie(ui->EstadoCob, ui->MostraCidadeCob); }

bool TFCadClie::EstadoEntExit2()
{
  if (!FEstadoGrupoCadClie(ui->EstadoEnt, ui->MostraCidadeEnt)) return false;
  // The pre-sale operation types follow the delivery state.
  if (ui->EstadoEnt->isEnabled() && !ui->grpTPOPadraoPrevenda->isHidden()) {
    try {
      PCarregaTPOPrevenda(ui->EstadoEnt->text().trimmed(), ui->edtTPOPadraoPrevenda->text().trimmed(), false);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
  }
  return true;
}

// The city code of a group: padded to five, one of the cities of the
// group's state (any code passes in a consultation or a search), and, left
// with Enter while editing, a city with its municipality code.
bool TFCadClie::FValidaCidadeGrupoCadClie(QLineEdit* codigo, TComboLookup* lista, QLineEdit* estado, bool comEnter,
                                          bool municipio)
{
  if (!codigo->isEnabled()) return true;
  QString c = codigo->text().trimmed();
  if (c.isEmpty()) return true;
  c = FZeroEsquerda(c, 5);
  codigo->setText(c);
  PCarregaCidadesCadClie(lista, estado->text());
  lista->setKeyValue(c);
  if (lista->findData(c) < 0 && m_opcao != u"C" && m_opcao != u"P")
    return FRecusaCadClie(QStringLiteral("Cidade não cadastrada."), codigo, true);
  if (municipio && comEnter && (m_opcao == u"I" || m_opcao == u"A") && !FValidaCodigoMunicipio(codigo)) return false;
  return true;
}

bool TFCadClie::CodCidadeCobExit2(bool comEnter)
{
  return FValidaCidadeGrupoCadClie(ui->CodCidadeCob, ui->MostraCidadeCob, ui->EstadoCob, comEnter, true);
}

bool TFCadClie::CodCidadeEntExit2(bool comEnter)
{
  return FValidaCidadeGrupoCadClie(ui->CodCidadeEnt, ui->MostraCidadeEnt, ui->EstadoEnt, comEnter, true);
}

// The main street is required where no NF-e address takes its place.
bool TFCadClie::EnderecoExit2()
{
  if (!ui->Endereco->isEnabled()) return true;
  if (vazioEndCadClie(ui->Endereco)) {
    if (m_usaNFe) return true;
    return FRecusaCadClie(QStringLiteral("Endereço não pode ficar em branco."), ui->Endereco, false);
  }
  ui->Endereco->setText(TFuncoesTexto::FNormalizaTexto(ui->Endereco->text()));
  return true;
}

namespace {

// The street of the billing or delivery group: an empty one takes the main
// street in an inclusion; otherwise it must hold no character XML refuses.
bool ruaGrupoEndCadClie(Ui::TFCadClie* ui, const QString& opcao, QLineEdit* rua, bool normaliza, const QString& nome,
                        const std::function<void(QWidget*)>& foca)
{
  if (!rua->isEnabled()) return true;
  if (ui->BtSair->hasFocus() || ui->BtCancelar->hasFocus()) return false;
  if (vazioEndCadClie(rua) && opcao == u"I") {
    rua->setText(ui->Endereco->text());
    return true;
  }
  if (normaliza && !vazioEndCadClie(rua)) rua->setText(TFuncoesTexto::FNormalizaTexto(rua->text()));
  if (!FValidaCaracteresXml(rua->text(), nome)) return true;
  foca(rua);
  return false;
}

} // namespace

bool TFCadClie::EnderecoCobExit2()
{
  return ruaGrupoEndCadClie(ui.get(), m_opcao, ui->EnderecoCob, false, QStringLiteral("Endereço de cobrança"),
                            [this](QWidget* w) { PFocaCampoCadClie(w); });
}

bool TFCadClie::EnderecoEntExit2()
{
  return ruaGrupoEndCadClie(ui.get(), m_opcao, ui->EnderecoEnt, true, QStringLiteral("Endereço de entrega"),
                            [this](QWidget* w) { PFocaCampoCadClie(w); });
}

// ------------------------------------------------------------------ the main address filled

void TFCadClie::btCepClick()
{
  OrganizaCep();
  m_cepPrincipalAoEntrar = ui->Cep->text();
  if (!vazioEndCadClie(ui->Endereco) && !vazioEndCadClie(ui->Bairro) && !vazioEndCadClie(ui->Estado) &&
      !FSomenteNumeros(ui->Cep->text()).isEmpty())
    PCopiaEndereco();
}

void TFCadClie::PPesquisaEndereco()
{
  if (!ui->Endereco->isEnabled()) return;
  try {
    // Nothing chosen: the street comes back empty.
    if (const REndereco e = PBuscaEndereco(this); !e.Rua.isEmpty()) {
      for (const auto& [campo, valor] : {std::pair{ui->Endereco, e.Rua}, std::pair{ui->Bairro, e.Bairro},
                                         std::pair{ui->Estado, e.Estado}, std::pair{ui->Cep, e.Cep},
                                         std::pair{ui->CodCidade, e.CodCidade}})
        campo->setText(valor);
      CodCidadeExit2();
    }
  } catch (const EErro& erro) {
    TMessageUtil::FErro(erro.mensagem());
    return;
  }
  PFocaCampoCadClie(vazioEndCadClie(ui->Endereco) ? static_cast<QWidget*>(ui->Endereco) : ui->Fone);
}

void TFCadClie::OrganizaCep()
{
  const QString cep = FSomenteNumeros(ui->Cep->text());
  ui->edtNumero->clear();
  ui->edtComplemento->clear();
  if (!FBuscaCepWeb(FGrupoEnderecoCadClie(QStringLiteral("Prin")))) {
    PBuscaCepLocalPrincipal(cep);
    ui->Cep->setText(cep);
  }
  PFocaCampoCadClie(vazioEndCadClie(ui->Endereco) ? ui->Endereco : ui->edtNumero);
}

// ------------------------------------------------------------------ postal codes

bool TFCadClie::FBuscaCepWeb(const TGrupoEnderecoCadClie& g)
{
  if (FParametroCadClie(QStringLiteral("PARACAD"), QStringLiteral("BUSCACEPBRASILAPI")).toInt() == 0) return false;
  const QString digitos = FSomenteNumeros(g.cep->text());
  std::unique_ptr<TJSONConsultaCEP> r;
  try {
    TCursorEspera espera;
    r = TLocalEntregaController::get()->consultarCepWeb(digitos);
  } catch (const EErro&) {
    return false;  // table CEP answers instead
  }
  // An unknown code comes back empty: the address typed stays for table CEP.
  if (!r || r->cep.trimmed().isEmpty()) return false;
  g.endereco->setText(r->street);
  g.bairro->setText(r->neighborhood);
  g.estado->setText(r->state);
  g.cep->setText(FSomenteNumeros(r->cep));
  PCarregaCidadesCadClie(g.lista, r->state);
  const QString cidade = FChaveCidadeCadClie(g.lista, r->city);
  if (!cidade.isEmpty()) {
    g.cidade->setText(cidade);
    if (g.sufixo == u"Prin") g.lista->setKeyValue(cidade);
    else PValidaCidadePorTipo(g.sufixo);
  }
  return true;
}

// Street, district, state and city of a group from the rows of a postal
// code in table CEP: the first row gives them all, a second row its state and
// city. Number and complement are emptied.
void TFCadClie::PPreencheCepLocalCadClie(const TGrupoEnderecoCadClie& g, const QString& cep)
{
  std::vector<TCep> linhas;
  try {
    linhas = TLocalEntregaController::get()->listarCep(cep);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  if (linhas.empty()) {
    TMessageUtil::FAlerta(QStringLiteral("CEP não encontrado."));
    return;
  }
  const TCep& primeira = linhas.front();
  g.endereco->setText(ruaEndCadClie(primeira));
  g.bairro->setText(primeira.Bairro1.trimmed());
  g.numero->clear();
  g.complemento->clear();
  for (std::size_t i = 0; i < linhas.size() && i < 2; ++i) {
    g.estado->setText(linhas[i].Uf.trimmed());
    g.cidade->setText(linhas[i].CodCidade.trimmed());
    PValidaCidadePorTipo(g.sufixo);
  }
}

void TFCadClie::PBuscaCepLocal(const TGrupoEnderecoCadClie& g)
{
  const QString digitos = FSomenteNumeros(g.cep->text());
  if (digitos.isEmpty() || (g.cepLembrado && digitos == FSomenteNumeros(*g.cepLembrado))) return;
  PPreencheCepLocalCadClie(g, digitos);
  g.cep->setText(digitos);
  if (g.cepLembrado) *g.cepLembrado = g.cep->text();
}

void TFCadClie::PBuscaCepLocalPrincipal(const QString& cep)
{
  if (FSomenteNumeros(cep).isEmpty()) return;
  PPreencheCepLocalCadClie(FGrupoEnderecoCadClie(QStringLiteral("Prin")), FSomenteNumeros(cep));
}

void TFCadClie::PValidaCidadePorTipo(const QString& sufixo)
{
  if (sufixo == u"Cob") CodCidadeCobExit2();
  else if (sufixo == u"Ent") CodCidadeEntExit2();
  else if (sufixo == u"Nfe") FValidaCidadeNfe();
  else if (sufixo == u"Prin") CodCidadeExit2();
}

void TFCadClie::PBuscaCepGrupoCadClie(const QString& sufixo)
{
  const TGrupoEnderecoCadClie g = FGrupoEnderecoCadClie(sufixo);
  if (!FBuscaCepWeb(g)) PBuscaCepLocal(g);
}

// The billing or delivery postal code left: the address looked up, an empty
// code refused, and the number next when the street is known.
bool TFCadClie::FSaidaCepGrupoCadClie(const QString& sufixo)
{
  const TGrupoEnderecoCadClie g = FGrupoEnderecoCadClie(sufixo);
  PBuscaCepGrupoCadClie(sufixo);
  if (g.cep->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("CEP não encontrado."));
    PFocaCampoCadClie(g.cep);
    return false;
  }
  if (!vazioEndCadClie(g.endereco)) PFocaCampoCadClie(g.numero);
  return true;
}

bool TFCadClie::FValidaCepNfe()
{
  if (ui->edtCepNfe->isEnabled() && semHifenEndCadClie(ui->edtCepNfe).isEmpty())
    return FRecusaCadClie(QStringLiteral("CEP não pode ficar em branco."), ui->edtCepNfe, false);
  if (!FSaidaCepGrupoCadClie(QStringLiteral("Nfe"))) return false;
  return true;
}

bool TFCadClie::FValidaCep()
{
  if (!ui->Cep->isEnabled()) return true;
  if (semHifenEndCadClie(ui->Cep).isEmpty())
    return FRecusaCadClie(QStringLiteral("O CEP não pode ficar em branco."), ui->Cep, false);
  const QString digitos = FSomenteNumeros(ui->Cep->text());
  if (digitos.size() != 8) return FRecusaCadClie(QStringLiteral("Preencha todos os dígitos do CEP."), ui->Cep, false);
  if (FParametroCadClie(QStringLiteral("PARATLM"), QStringLiteral("BLOQUEIACEPNAOCADASTRADO")) != u"S") return true;
  try {
    if (TLocalEntregaController::get()->existeCep(digitos)) return true;
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Houve um problema ao validar o CEP.\r") + e.mensagem() + QStringLiteral("\r") +
                        e.nomeClasse());
    PFocaCampoCadClie(ui->Cep);
    return false;
  }
  const QString caminho = TSessao::get()->getModulo() == mFAT ? QStringLiteral("Cadastros > Cidades/Estados/CEP > CEP")
                                                             : QStringLiteral("Cadastros > Clientes > CEP");
  return FRecusaCadClie(QStringLiteral("CEP não cadastrado.\rPara cadastrá-lo, acesse: ") + caminho + QLatin1Char('.'),
                        ui->Cep, false);
}

// ------------------------------------------------------------------ the NF-e group

// Blank, longer than its width or of one character: refused with the
// field's name ("Endereço NFe não pode ficar em branco."); the characters XML
// refuses come second when a name for them is given.
bool TFCadClie::FValidaTextoEnderecoCadClie(QLineEdit* campo, const QString& nome, int largura, const QString& nomeXml)
{
  const QString texto = campo->text().trimmed();
  if (texto.isEmpty()) return FRecusaCadClie(nome + QStringLiteral(" não pode ficar em branco."), campo, false);
  if (!nomeXml.isEmpty() && !FValidaXmlCadClie(campo, nomeXml)) return false;
  if (texto.size() > largura)
    return FRecusaCadClie(nome + QStringLiteral(" não pode ter mais do que %1 caracteres.").arg(largura), campo, false);
  if (texto.size() == 1) return FRecusaCadClie(nome + QStringLiteral(" não pode ter apenas 1 caractere."), campo, false);
  return true;
}

bool TFCadClie::FValidaEnderecoNfe()
{
  if (ui->EnderecoNfe->isEnabled()) {
    const bool aceito = ui->EnderecoUnico->isChecked()
                          ? FValidaTextoEnderecoCadClie(ui->Endereco, QStringLiteral("Endereço"), 60, {})
                          : FValidaTextoEnderecoCadClie(ui->EnderecoNfe, QStringLiteral("Endereço NFe"), 60, {});
    if (!aceito) return false;
  }
  if (!vazioEndCadClie(ui->EnderecoNfe)) ui->EnderecoNfe->setText(TFuncoesTexto::FNormalizaTexto(ui->EnderecoNfe->text()));
  return FValidaXmlCadClie(ui->EnderecoNfe, QStringLiteral("Endereço da nota fiscal eletrônica"));
}

// A number is required; where invoices are issued (NF-e, NFS-e or REDF) it
// holds a digit or is "SN".
bool TFCadClie::FValidaNumero(QLineEdit* numero)
{
  if (!numero->isEnabled()) return true;
  const QString texto = numero->text().trimmed();
  QString mensagem;
  if (texto.isEmpty()) mensagem = QStringLiteral("Número não pode ficar em branco.");
  else if (texto.size() > 5) mensagem = QStringLiteral("Número não pode ter mais do que 5 caracteres.");
  if (!texto.isEmpty() && FSomenteNumeros(texto).isEmpty() && texto.toUpper() != u"SN") {
    bool redf = false;
    try {
      redf = !m_usaNFe && FUtilizaREDF(cnEndCadClie());
    } catch (const EErro&) {
    }
    if (m_usaNFe || redf)
      mensagem = QStringLiteral("O campo \"Número\" e \"Número da NF\" devem conter somente números ou \"SN\" no caso de "
                                "não possuir.");
  }
  if (mensagem.isEmpty()) return true;
  return FRecusaCadClie(mensagem, numero, false);
}

bool TFCadClie::FValidaComplementoNfe()
{
  if (!vazioEndCadClie(ui->ComplementoNfe))
    ui->ComplementoNfe->setText(TFuncoesTexto::FNormalizaTexto(ui->ComplementoNfe->text()));
  if (!FValidaXmlCadClie(ui->ComplementoNfe, QStringLiteral("Complemento de endereço da NFE"))) return false;
  bool redf = false;
  try {
    redf = FUtilizaREDF(cnEndCadClie());
  } catch (const EErro&) {
  }
  if (redf && ui->ComplementoNfe->isEnabled() && vazioEndCadClie(ui->ComplementoNfe))
    return FRecusaCadClie(QStringLiteral("Complemento não pode ficar em branco."), ui->ComplementoNfe, false);
  return true;
}

bool TFCadClie::FValidaBairroNfe()
{
  if (!ui->edtBairroNfe->isEnabled()) return true;
  if (!vazioEndCadClie(ui->edtBairroNfe))
    ui->edtBairroNfe->setText(TFuncoesTexto::FNormalizaTexto(ui->edtBairroNfe->text()));
  if (ui->EnderecoUnico->isChecked())
    return FValidaTextoEnderecoCadClie(ui->Bairro, QStringLiteral("Bairro"), 30, QStringLiteral("Bairro principal"));
  return FValidaTextoEnderecoCadClie(ui->edtBairroNfe, QStringLiteral("Bairro NFe"), 30,
                                     QStringLiteral("Bairro da nota fiscal eletrônica"));
}

bool TFCadClie::FValidaEstadoNfe()
{
  if (ui->edtEstadoNfe->isEnabled()) {
    const QString uf = ui->edtEstadoNfe->text().trimmed();
    if (uf.isEmpty()) return FRecusaCadClie(QStringLiteral("Estado não pode ficar em branco."), ui->edtEstadoNfe, true);
    if (!FEstadoCadastradoCadClie(uf))
      return FRecusaCadClie(QStringLiteral("Estado não cadastrado."), ui->edtEstadoNfe, true);
  }
  if (ui->cmbMostraCidadeNfe->count() == 0) PCarregaCidadesCadClie(ui->cmbMostraCidadeNfe, ui->edtEstadoNfe->text());
  return true;
}

bool TFCadClie::FValidaCidadeNfe(bool comEnter)
{
  return FValidaCidadeGrupoCadClie(ui->edtCodCidadeNfe, ui->cmbMostraCidadeNfe, ui->edtEstadoNfe, comEnter, true);
}

bool TFCadClie::FValidaEnderecoNfeCompleto()
{
  if (vazioEndCadClie(ui->EnderecoNfe) && vazioEndCadClie(ui->edtBairroNfe) && vazioEndCadClie(ui->edtEstadoNfe) &&
      vazioEndCadClie(ui->NumeroNfe))
    return true;
  QString mensagem;
  if (semHifenEndCadClie(ui->edtCepNfe).isEmpty()) mensagem = QStringLiteral("O CEP não pode ficar em branco.");
  else if (FSomenteNumeros(ui->edtCepNfe->text()).size() != 8) mensagem = QStringLiteral("Preencha todos os dígitos do CEP.");
  else if (vazioEndCadClie(ui->NumeroNfe))
    mensagem = QStringLiteral("Informe o número referente ao endereço da nota fiscal eletrônica.");
  if (mensagem.isEmpty()) return true;
  return FRecusaCadClie(mensagem, ui->edtCepNfe, false);
}

bool TFCadClie::FValidaEstadoCidadeNfe()
{
  if (ui->edtEstadoNfe->isEnabled() && vazioEndCadClie(ui->edtEstadoNfe))
    return FRecusaCadClie(QStringLiteral("O estado não pode ficar em branco."), ui->edtEstadoNfe, false);
  if (ui->edtCodCidadeNfe->isEnabled() && vazioEndCadClie(ui->edtCodCidadeNfe))
    return FRecusaCadClie(QStringLiteral("O código da cidade não pode ficar em branco."), ui->edtCodCidadeNfe, false);
  return true;
}

// The seven fields of the main address beside those of the NF-e group.
std::array<std::pair<QLineEdit*, QLineEdit*>, 7> TFCadClie::FParesEnderecoNfeCadClie()
{
  const TGrupoEnderecoCadClie p = FGrupoEnderecoCadClie(QStringLiteral("Prin"));
  const TGrupoEnderecoCadClie n = FGrupoEnderecoCadClie(QStringLiteral("Nfe"));
  return {{{p.endereco, n.endereco},
           {p.numero, n.numero},
           {p.complemento, n.complemento},
           {p.bairro, n.bairro},
           {p.estado, n.estado},
           {p.cidade, n.cidade},
           {p.cep, n.cep}}};
}

// Asked only when the NF-e address differs from the main one.
bool TFCadClie::FPerguntaEnderecoNfe()
{
  const auto pares = FParesEnderecoNfeCadClie();
  if (std::all_of(std::begin(pares), std::end(pares), [](const auto& par) { return par.first->text() == par.second->text(); }))
    return false;
  return TMessageUtil::FConfirmacaoFoco(
    QStringLiteral("Deseja que o endereço da Nota Fiscal Eletrônica seja o mesmo do endereço principal?"), ui->EnderecoNfe);
}

// ------------------------------------------------------------------ copies while a customer is included

void TFCadClie::PSaidaBairroCadClie()
{
  if (m_opcao != u"I") return;
  for (QLineEdit* e : {ui->BairroCob, ui->BairroEnt, ui->edtBairroNfe})
    if (vazioEndCadClie(e)) e->setText(ui->Bairro->text());
}

void TFCadClie::PSaidaNumeroCadClie()
{
  if (m_opcao != u"I") return;
  const TGrupoEnderecoCadClie p = FGrupoEnderecoCadClie(QStringLiteral("Prin"));
  if (m_usaNFe && ui->gbEnderecoNfe->isEnabled()) {
    const TGrupoEnderecoCadClie n = FGrupoEnderecoCadClie(QStringLiteral("Nfe"));
    if (vazioEndCadClie(n.endereco) && vazioEndCadClie(n.numero) && vazioEndCadClie(n.complemento) &&
        vazioEndCadClie(n.bairro) && vazioEndCadClie(n.estado) && vazioEndCadClie(n.cidade) && vazioEndCadClie(n.cep)) {
      n.endereco->setText(p.endereco->text());
      n.complemento->setText(p.complemento->text());
      n.bairro->setText(p.bairro->text());
      n.estado->setText(p.estado->text());
      n.cep->setText(p.cep->text());
      n.cidade->setText(p.cidade->text());
      FValidaCidadeNfe();
    }
    if (vazioEndCadClie(n.numero)) n.numero->setText(p.numero->text());
  }
  // The billing group (complement cut to its fifteen characters) and the
  // delivery group take the main address while nothing of them was typed.
  for (const char* sufixo : {"Cob", "Ent"}) {
    const TGrupoEnderecoCadClie g = FGrupoEnderecoCadClie(QString::fromLatin1(sufixo));
    if (!g.cep->text().isEmpty() || !g.endereco->text().isEmpty() || !g.numero->text().isEmpty() ||
        !g.bairro->text().isEmpty() || !g.estado->text().isEmpty() || !g.cidade->text().isEmpty())
      continue;
    *g.cepLembrado = p.cep->text();
    g.cep->setText(p.cep->text());
    g.endereco->setText(p.endereco->text());
    g.numero->setText(p.numero->text());
    g.complemento->setText(g.sufixo == u"Cob" ? p.complemento->text().left(15).trimmed() : p.complemento->text());
    g.bairro->setText(p.bairro->text());
    g.estado->setText(p.estado->text());
    g.cidade->setText(p.cidade->text());
    PValidaCidadePorTipo(g.sufixo);
  }
  for (QLineEdit* e : {ui->NumeroCob, ui->NumeroEnt})
    if (e->text().isEmpty()) e->setText(p.numero->text());
}

void TFCadClie::PSaidaComplementoCadClie(bool comEnter)
{
  if (m_opcao == u"I" && !ui->EnderecoNfe->text().isEmpty()) {
    const QString complemento = ui->edtComplemento->text();
    if (ui->ComplementoNfe->text().isEmpty() && m_usaNFe) ui->ComplementoNfe->setText(complemento);
    if (ui->ComplementoCob->text().isEmpty()) ui->ComplementoCob->setText(complemento.left(15).trimmed());
    if (vazioEndCadClie(ui->ComplementoEnt)) ui->ComplementoEnt->setText(complemento);
  }
  if (comEnter) FNormalizaComplemento();
}

// The NF-e address left complete goes to the empty billing group (in an
// inclusion) and to the empty delivery group.
bool TFCadClie::FSaidaComplementoNfeCadClie(bool comEnter)
{
  const TGrupoEnderecoCadClie n = FGrupoEnderecoCadClie(QStringLiteral("Nfe"));
  const bool nfeCompleto = !n.endereco->text().isEmpty() && !n.numero->text().isEmpty() && !n.complemento->text().isEmpty();
  for (const char* sufixo : {"Cob", "Ent"}) {
    const TGrupoEnderecoCadClie g = FGrupoEnderecoCadClie(QString::fromLatin1(sufixo));
    if (!nfeCompleto || (g.sufixo == u"Cob" && m_opcao != u"I") || !g.endereco->text().isEmpty() ||
        !g.numero->text().isEmpty() || !g.complemento->text().isEmpty())
      continue;
    g.endereco->setText(n.endereco->text());
    g.numero->setText(n.numero->text());
    g.complemento->setText(n.complemento->text());
    g.bairro->setText(n.bairro->text());
    g.estado->setText(n.estado->text());
    g.cidade->setText(n.cidade->text());
    g.lista->setKeyValue(n.lista->KeyValue());
    g.cep->setText(n.cep->text());
  }
  return !comEnter || FValidaComplementoNfe();
}

// After the delivery address: the cards, the first personal field that can
// take the focus, the rural producer, or the contacts.
void TFCadClie::PSegueDaEntregaCadClie()
{
  const QScopedValueRollback<bool> dirige(m_saidaDirigeFocoCadClie, true);
  if (m_cartoesDisponiveis && FPodeFocarCadClie(ui->CartaoCredito1)) return PMostraFocaCadClie(ui->CartaoCredito1);
  for (int i = 1; i <= 10; ++i)
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("EdCampoLivre%1").arg(i)); FPodeFocarCadClie(e))
      return PMostraFocaCadClie(e);
  if (FProdutorRuralVisivel())
    return PMostraFocaCadClie(FPodeFocarCadClie(ui->EnderecoPR) ? static_cast<QWidget*>(ui->EnderecoPR) : ui->NomeProp);
  PMostraFocaCadClie(ui->GridContatos);
}

void TFCadClie::btnInfoClick()
{
  TMessageUtil::FInformacao(QStringLiteral("Além do Endereço de Entrega Padrão cadastrado acima, \raqui poderão ser "
                                           "cadastrados Locais de Entrega alternativos, \rcaso o cliente os possua. "
                                           "Estes Locais poderão ser selecionados \rdurante a emissão de um documento "
                                           "de venda"));
}

bool TFCadClie::FNormalizaComplemento()
{
  if (!vazioEndCadClie(ui->edtComplemento))
    ui->edtComplemento->setText(TFuncoesTexto::FNormalizaTexto(ui->edtComplemento->text()));
  return true;
}

bool TFCadClie::FNormalizaComplementoEnt()
{
  if (!vazioEndCadClie(ui->ComplementoEnt))
    ui->ComplementoEnt->setText(TFuncoesTexto::FNormalizaTexto(ui->ComplementoEnt->text()));
  return true;
}

// ------------------------------------------------------------------ the groups at "&OK"

// A billing or delivery address, once begun, has its whole postal code and
// its number.
bool TFCadClie::FValidaEnderecoGrupoCadClie(const TGrupoEnderecoCadClie& g, const QString& mensagemNumero)
{
  if (g.endereco->text().isEmpty() && g.bairro->text().isEmpty() && g.estado->text().isEmpty() &&
      g.numero->text().isEmpty())
    return true;
  bool avisou = false;
  if (semHifenEndCadClie(g.cep).isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("O CEP não pode ficar em branco."));
    avisou = true;
  }
  if (FSomenteNumeros(g.cep->text()).size() != 8) {
    TMessageUtil::FAlerta(QStringLiteral("Preencha todos os dígitos do CEP."));
    avisou = true;
  }
  if (!g.numero->text().isEmpty()) {
    if (!avisou) return true;
    PFocaCampoCadClie(g.cep);
    return false;
  }
  PFocaCampoCadClie(g.numero);
  TMessageUtil::FAlerta(mensagemNumero);
  return false;
}

bool TFCadClie::FValidaEnderecoCob()
{
  return FValidaEnderecoGrupoCadClie(FGrupoEnderecoCadClie(QStringLiteral("Cob")),
                                     QStringLiteral("Informe o número referente ao endereço de cobrança."));
}

bool TFCadClie::FValidaEnderecoEnt()
{
  return FValidaEnderecoGrupoCadClie(FGrupoEnderecoCadClie(QStringLiteral("Ent")),
                                     QStringLiteral("Informe o número referente ao endereço de entrega."));
}

// Only an inclusion or an alteration checks the groups: a customer shown
// for consultation or deletion is taken as stored. The billing and the
// delivery groups first, field by field, then their postal codes and
// numbers; the NF-e address last, and only where it is in use (NF-e, NFC-e
// or REDF: its group is enabled); elsewhere no one can type it, whatever
// the exits copied into it.
bool TFCadClie::FValidaGruposEnderecoCadClie()
{
  if (m_opcao != u"I" && m_opcao != u"A") return true;
  if (!EnderecoCobExit2() || !FValidaBairroCob() || !EstadoCobExit2() || !CodCidadeCobExit2() ||
      !EnderecoEntExit2() || !FValidaBairroEnt() || !EstadoEntExit2() || !FNormalizaComplementoEnt() ||
      !CodCidadeEntExit2() || !FValidaEnderecoCob() || !FValidaEnderecoEnt())
    return false;
  if (!ui->gbEnderecoNfe->isEnabled()) return true;
  return FValidaEnderecoNfe() && FValidaBairroNfe() && FValidaEstadoNfe() && FValidaCidadeNfe() &&
         FValidaEnderecoNfeCompleto() && FValidaEstadoCidadeNfe();
}
