// The customer register's keyboard and its look-up lists: the function keys
// F6 to F12, the cases Esc deals with before abandoning an operation, the Up
// arrow and the Enter exceptions, the walk from tab to tab while editing,
// the mouse wheel over the data grids, the bold captions of the mandatory
// fields, the yellow status bar over a CPF/CNPJ that cannot change, the
// pre-sale operation type group and the look-up lists beside the code fields.
#include "parties/clientes/UFCadClie.h"
#include "ui_UFCadClie.h"
#include "ui_UFCadClieOftalmologia.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/URodaMouse.h"
#include "core/fiscal/UFuncoesFiscais.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "params/UCamposobrigatorios.h"
#include "params/UParaDivEmp.h"
#include "params/UParamdav.h"
#include "params/UParamecf.h"
#include "params/UParametrosBO.h"

#include <QScopedValueRollback>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

namespace {
// Marks on a field whether it was last left by Tab (its focus-out reason;
// the window's own moves give that reason too, hence the key is checked as
// well): the focus-change handler runs after the field's focus-out event.
const char* const kSaiuComTabCadClie = "orvSaiuComTab";
class TSaidaComTabCadClie : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override
  {
    if (evento->type() == QEvent::FocusOut)
    {
      const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
      alvo->setProperty(kSaiuComTabCadClie, motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason);
    }
    return false;
  }
};

TConexaoBanco* cnTecladoCadClie() { return TConexoesPrograma::get()->CnOrvalis(); }

void negritoCadClie(QWidget* w, bool negrito)
{
  QFont f = w->font();
  f.setBold(negrito);
  w->setFont(f);
}

// The entry of the list that the code beside it names: the code as typed,
// or padded with zeros to the code's width.
void acompanhaCodigoCadClie(TComboLookup* lista)
{
  const auto* codigo = qobject_cast<const QLineEdit*>(lista->property("codigoCadClie").value<QObject*>());
  if (!codigo) return;
  const int largura = lista->property("larguraCadClie").toInt();
  const QString k = codigo->text().trimmed();
  if (k.isEmpty()) lista->setKeyValue({});
  else lista->setKeyValue(lista->findData(k) >= 0 || largura == 0 ? k : FZeroEsquerda(k, largura));
}

// A list that follows its code field, and a choice in it that writes its key
// into the code.
void ligaCodigoListaCadClie(QLineEdit* codigo, TComboLookup* lista, int largura)
{
  lista->setProperty("codigoCadClie", QVariant::fromValue<QObject*>(codigo));
  lista->setProperty("larguraCadClie", largura);
  QObject::connect(codigo, &QLineEdit::textChanged, lista, [lista] { acompanhaCodigoCadClie(lista); });
  QObject::connect(lista, qOverload<int>(&QComboBox::activated), codigo, [codigo, lista] {
    if (!lista->KeyValue().isNull()) codigo->setText(lista->KeyValue().toString());
  });
}

// Fills a list from a query of two columns (key, text) or three (key, text
// and a text shown after it); the entry chosen follows the code again. A
// table this database lacks leaves the list empty; a list dropped down is
// left as it is.
void preencheListaCadClie(TComboLookup* lista, const QString& sql, const QString& estado = {})
{
  if (lista->ListVisible()) return;
  lista->clear();
  try {
    TConsulta q(cnTecladoCadClie());
    q.setSQL(sql);
    if (sql.contains(QStringLiteral(":PEstado"))) q.ParamByName(QStringLiteral("PEstado")).setAsString(estado);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      QString texto = q.Fields(1).AsString().trimmed();
      if (q.FieldCount() > 2) texto += QStringLiteral("  ") + q.Fields(2).AsString().trimmed();
      lista->adicionaItem(texto, q.Fields(0).AsString().trimmed());
    }
  } catch (const EErro&) {
  }
  acompanhaCodigoCadClie(lista);
}

const QString kDicaIncluirCadClie = QStringLiteral("Clique no botão ao lado ou tecle F2 para incluir ");

} // namespace

// ------------------------------------------------------------------ set-up

void TFCadClie::PConfiguraTecladoCadClie()
{
  // Each code field and the list beside it, with the width its codes are
  // padded to.
  const std::tuple<QLineEdit*, TComboLookup*, int> pares[] = {
    {ui->CodTipoPes, ui->MostraTipoPes, 0},          {ui->CodCidade, ui->MostraCidade, 5},
    {ui->CodPais, ui->MostraPais, 4},                {ui->CodOpCel, ui->MostraOpCel, 3},
    {ui->CodClasCli, ui->MostraStatus, 3},           {ui->CodSegmento, ui->MostraSegmento, 3},
    {ui->CodRota, ui->MostraRota, 5},                {ui->CodTVenda, ui->MostraTVenda, 4},
    {ui->CodTranspt, ui->MostraTransportadora, 4},   {ui->CodVendend1, ui->MostraVendedor, 4},
    {ui->CodVendend2Landix, ui->MostraVendedorLandix, 4}, {ui->CodPrazo, ui->MostraPrazo, 3},
    {ui->CtCtBred, ui->MostraContaContabil, 0},      {ui->CodCidadeCob, ui->MostraCidadeCob, 5},
    {ui->CodCidadeEnt, ui->MostraCidadeEnt, 5},      {ui->edtCodCidadeNfe, ui->cmbMostraCidadeNfe, 5},
    {ui->CodCidadePR, ui->MostraCidadePR, 5},        {ui->CodCidadeProp, ui->MostraCidadeProp, 5},
    {ui->edtTPOPadraoPrevenda, ui->cmbTPOPadraoPrevenda, 3}};
  for (const auto& [codigo, lista, largura] : pares) ligaCodigoListaCadClie(codigo, lista, largura);

  // Entered with Enter while the code is empty these lists drop down; Esc on
  // the dropped-down list empties the code and focuses it (cities, account,
  // route, person type) or moves on (the others).
  const std::pair<TComboLookup*, QLineEdit*> escFocaCodigo[] = {
    {ui->MostraCidade, ui->CodCidade},     {ui->MostraCidadeCob, ui->CodCidadeCob}, {ui->MostraCidadeEnt, ui->CodCidadeEnt},
    {ui->MostraContaContabil, ui->CtCtBred}, {ui->MostraRota, ui->CodRota},        {ui->MostraTipoPes, ui->CodTipoPes}};
  for (const auto& [lista, codigo] : escFocaCodigo) {
    lista->setCodigo(codigo);
    lista->setEscLimpaCodigo(codigo);
  }
  const std::pair<TComboLookup*, QLineEdit*> escSegue[] = {
    {ui->MostraSegmento, ui->CodSegmento}, {ui->MostraStatus, ui->CodClasCli},   {ui->MostraVendedor, ui->CodVendend1},
    {ui->MostraVendedorLandix, ui->CodVendend2Landix}, {ui->MostraPrazo, ui->CodPrazo},
    {ui->MostraTransportadora, ui->CodTranspt}};
  for (const auto& [lista, codigo] : escSegue) {
    lista->setCodigo(codigo);
    lista->setEscLimpaCodigo();
  }
  ui->MostraTVenda->setCodigo(ui->CodTVenda);

  // The cities of each address are those of its state.
  const std::pair<QLineEdit*, TComboLookup*> estados[] = {
    {ui->Estado, ui->MostraCidade},          {ui->EstadoCob, ui->MostraCidadeCob}, {ui->EstadoEnt, ui->MostraCidadeEnt},
    {ui->edtEstadoNfe, ui->cmbMostraCidadeNfe}, {ui->EstadoPR, ui->MostraCidadePR}, {ui->EstadoProp, ui->MostraCidadeProp}};
  for (const auto& [estado, lista] : estados) {
    TComboLookup* l = lista;
    connect(estado, &QLineEdit::textChanged, this, [this, l](const QString& uf) { PCarregaCidadesCadClie(l, uf); });
  }

  // The registers of the codes, where this program has them.
  const std::pair<QToolButton*, const char*> inclusoes[] = {{ui->BtIncluiSeg, "CdSegm"},
                                                           {ui->BtIncluiTransp, "CadTrans"},
                                                           {ui->BtIncluiPrazo, "CadCdPra"},
                                                           {ui->BtIncluiCidade, "CadCid"},
                                                           {ui->BtIncluiOpCel, "FCdOpCel"}};
  for (const auto& [botao, chave] : inclusoes) {
    const QString k = QString::fromLatin1(chave);
    botao->setVisible(TCatalogoJanelas::existe(k));
    connect(botao, &QToolButton::clicked, this, [k] {
      try {
        TCatalogoJanelas::abrir(k);
      } catch (const EErro& e) {
        TMessageUtil::FErro(e.mensagem());
      }
    });
  }

  // The accounts list opens on request (F12).
  ui->gbContas->hide();
  // The wheel over a data grid of the window moves its row as the arrows do.
  new TRodaMouseSetas(this, true, [this](const QWidget* w) { return qobject_cast<const TGradeDados*>(w) && isAncestorOf(w); });
  ui->CGCCPF->installEventFilter(new TSaidaComTabCadClie(ui->CGCCPF));
  connect(qApp, &QApplication::focusChanged, this, &TFCadClie::PFocoMudouCadClie);
  connect(ui->CodTipoPes, &QLineEdit::textChanged, this, &TFCadClie::PDestacaDataNascimento);
  m_barraStatus->setAutoFillBackground(true);

  PCarregaListasCadClie();
  PConfiguraTPOPrevenda();
  PDestacaCamposObrigatorios();
}

void TFCadClie::PAtivaTecladoCadClie() { PCarregaListasCadClie(); }

// ------------------------------------------------------------------ lists

void TFCadClie::PCarregaListasCadClie()
{
  const std::pair<TComboLookup*, const char*> listas[] = {
    {ui->MostraStatus, "Select CodClasCli, Descricao From ClasCli"},
    {ui->MostraSegmento, "Select CodSegmento, Descricao From CadSegm Order By Descricao"},
    {ui->MostraVendedor, "Select CodVendedor, Nome From Vendend Where Ativo = 'S' Order By Nome"},
    {ui->MostraVendedorLandix, "Select CodVendedor, Nome From Vendend Where Ativo = 'S' Order By Nome"},
    {ui->MostraTransportadora, "Select CodTranspt, Nome From Transpt"},
    {ui->MostraPrazo, "Select CodPrazo, Descricao From CondPag Where Desativado = 'N' Order By Descricao"},
    {ui->MostraContaContabil, "Select ContaRedu, Descricao, ContaAnal From ContaCt"},
    {ui->MostraRota, "Select CodRota, NomeRota From Rotas Order By NomeRota"},
    {ui->MostraTVenda, "Select CodTVenda, Descricao From TipoVenda Where Ativo = 1 Order By Descricao"},
    {ui->MostraOpCel, "Select CodOpCel, Nome From OperadorasCel Order By Nome"},
    {ui->MostraPais, "Select CodPais, NomePais From Paises Order By CodPais"}};
  for (const auto& [lista, sql] : listas) preencheListaCadClie(lista, QString::fromLatin1(sql));
}

void TFCadClie::PCarregaCidadesCadClie(TComboLookup* lista, const QString& estado)
{
  preencheListaCadClie(lista, QStringLiteral("Select CodCidade, Cidade From Cidades Where Estado = :PEstado Order By Cidade"),
                       estado.trimmed().toUpper());
}

// The pre-sale operation type: always under the modules FAT and LIT (with
// the longer title), elsewhere only for a branch that issues pre-sale
// documents without PAF-ECF and computes the taxes of the pre-sale.
void TFCadClie::PConfiguraTPOPrevenda()
{
  const TModulo modulo = TSessao::get()->getModulo();
  const bool faturamento = modulo == mFAT || modulo == mLIT;
  ui->grpTPOPadraoPrevenda->setTitle(
    faturamento ? QStringLiteral("Tipo de operação padrão para cálculo de impostos na pré-venda/orçamento e emissão de nota em lote")
                : QStringLiteral("Tipo de operação padrão para cálculo de impostos na pré-venda/orçamento"));
  bool visivel = faturamento;
  if (!visivel) {
    try {
      TParametrosBO* p = TParametrosBO::get();
      if (TParamecf::GetUtilizapafecf(p->getParamEcf().get()) != u"S" &&
          TParaDivEmp::GetCampoInteger(p->getParaDivEmp(EmpresaAtual, QStringLiteral("UTILIZADAV")).get()) == 1) {
        const auto dav = p->getParamDav(EmpresaAtual);
        visivel = dav && dav->GetUsaCalculoImpostosNaPrevenda() == 1;
      }
    } catch (const EErro&) {
      visivel = false;
    }
  }
  ui->grpTPOPadraoPrevenda->setVisible(visivel);
}

// ------------------------------------------------------------------ mandatory captions

void TFCadClie::PDestacaCamposObrigatorios()
{
  for (QLabel* l : {ui->lblCodigo, ui->lblTipoPessoa, ui->lblCpfCnpj, ui->lblDtCadastro, ui->lblNome, ui->lblCep,
                    ui->lblNumero, ui->lblBairro, ui->lblEstado, ui->lblCidade})
    negritoCadClie(l, true);

  m_obrigatoriosCadClie.clear();
  for (const char* campo : {"DATANASCIMENTO", "LIMITECREDITO", "RENOVARCADASTRO", "TELEFONE", "EMAIL", "NOMEFANTASIA",
                            "STATUS", "ROTA", "SEGMENTO", "VENDEDOR", "TPOPADRAOPREVENDA"}) {
    try {
      const auto c = TParametrosBO::get()->getCamposObrigatorios(QStringLiteral("CLIENTE"), QString::fromLatin1(campo));
      if (c && c->GetObrigatorio() == 1) m_obrigatoriosCadClie << QString::fromLatin1(campo);
    } catch (const EErro&) {
    }
  }
  const std::pair<const char*, QLabel*> rotulos[] = {
    {"LIMITECREDITO", ui->lbLimiteCredito}, {"RENOVARCADASTRO", ui->lblRenovarCadastro}, {"TELEFONE", ui->lblTelefone},
    {"EMAIL", ui->lblEmail},                {"NOMEFANTASIA", ui->lblNomeFantasia},       {"STATUS", ui->lblStatus},
    {"ROTA", ui->lblRota},                  {"SEGMENTO", ui->lblSegmento},               {"VENDEDOR", ui->lblVendedor}};
  for (const auto& [campo, rotulo] : rotulos)
    negritoCadClie(rotulo, m_obrigatoriosCadClie.contains(QString::fromLatin1(campo)));
  // The group's title only: its fields keep the normal font.
  negritoCadClie(ui->grpTPOPadraoPrevenda, m_obrigatoriosCadClie.contains(QStringLiteral("TPOPADRAOPREVENDA")));
  for (QWidget* w : ui->grpTPOPadraoPrevenda->findChildren<QWidget*>()) negritoCadClie(w, false);
  PDestacaDataNascimento();

  // Where the NF-e address is in use, its fields and the customer type are
  // mandatory; elsewhere the main address is.
  bool enderecoNfe = m_usaNFe;
  try {
    enderecoNfe = enderecoNfe || FUtilizaNFCe(cnTecladoCadClie()) || FUtilizaREDF(cnTecladoCadClie());
  } catch (const EErro&) {
  }
  for (QLabel* l : {ui->lblTipoCliente, ui->lblEnderecoNfe, ui->lblNumeroNfe, ui->lblBairroNfe, ui->lblEstadoNfe,
                    ui->lblCidadeNfe, ui->lblCepNfe})
    negritoCadClie(l, enderecoNfe);
  negritoCadClie(ui->lblEnderecoPrincipal, !enderecoNfe);
}

// The birth date is mandatory for people only.
void TFCadClie::PDestacaDataNascimento()
{
  negritoCadClie(ui->lblDataNascimento,
                 ui->CodTipoPes->text().trimmed() == u"F" && m_obrigatoriosCadClie.contains(QStringLiteral("DATANASCIMENTO")));
}

// ------------------------------------------------------------------ keys

bool TFCadClie::FTeclaF6() { return clicaSeHabilitado(ui->BtLista); }

bool TFCadClie::FTeclaF9()
{
  if (m_opcao == u"I" && ui->PageCliente->currentWidget() == ui->DadInic) TMessageUtil::PFoco(ui->Cep);
  return true;
}

// The local postal-code search fills the main address.
bool TFCadClie::FTeclaF11()
{
  PPesquisaEndereco();
  return true;
}

bool TFCadClie::FTeclaF12()
{
  if (ui->btListarContas->isHidden()) return true;
  ui->PageCliente->setCurrentWidget(ui->Complet);
  ui->btListarContas->click();
  return true;
}

bool TFCadClie::FTeclaF2CampoCadClie()
{
  QWidget* f = focusWidget();
  const std::tuple<QWidget*, QWidget*, const char*> registros[] = {{ui->CodSegmento, ui->MostraSegmento, "CdSegm"},
                                                                  {ui->CodTranspt, ui->MostraTransportadora, "CadTrans"},
                                                                  {ui->CodPrazo, ui->MostraPrazo, "CadCdPra"},
                                                                  {ui->CodCidade, ui->MostraCidade, "CadCid"},
                                                                  {ui->CodOpCel, ui->MostraOpCel, "FCdOpCel"},
                                                                  {ui->CodVendend2Landix, ui->CodVendend2Landix, "FCdVende"}};
  for (const auto& [codigo, lista, chave] : registros) {
    if (f != codigo && f != lista) continue;
    const QString k = QString::fromLatin1(chave);
    if (!TCatalogoJanelas::existe(k)) return true;
    try {
      TCatalogoJanelas::abrir(k);
    } catch (const EErro& e) {
      TMessageUtil::FErro(e.mensagem());
    }
    return true;
  }
  return true;
}

bool TFCadClie::FEnterRetidoCadClie() const { return !ui->gbContas->isHidden(); }

bool TFCadClie::FEscPrecedeCadClie()
{
  // The accounts list deals with its own keys.
  if (FEscContasFiliais()) return true;
  // The terms and forms panel is cancelled, the operation goes on.
  if (m_painelPrazoForma && m_painelPrazoForma->isVisible()) {
    m_btCancelPrFr->click();
    m_painelPrazoForma->hide();
    return true;
  }
  // The notes enlarged go back to their place.
  if (ui->Observacao->hasFocus() && ui->Observacao->height() > 50) {
    ui->Observacao->setMinimumHeight(0);
    ui->Observacao->setMaximumHeight(50);
    return true;
  }
  return false;
}

bool TFCadClie::FTeclaAcima()
{
  QWidget* f = focusWidget();
  // The accounts grid and list and the tax group's lists keep the arrow.
  if (f && (ui->gbContas->isAncestorOf(f) || (ui->gbTributario->isEnabled() && ui->gbTributario->isAncestorOf(f))))
    return false;
  // Backwards from the first field of a tab shows the tab before it.
  const std::pair<QWidget*, QWidget*> primeiros[] = {
    {ui->CodClasCli, ui->DadInic}, {ui->EnderecoCob, ui->Complet}, {ui->EdCampoLivre1, ui->CobEnt}};
  for (const auto& [campo, aba] : primeiros) {
    if (f != campo) continue;
    for (QWidget* w = f->previousInFocusChain(); w && w != f; w = w->previousInFocusChain())
      if (FPaginaCadClie(w) == aba && FPodeFocarCadClie(w)) {
        PMostraFocaCadClie(w);
        return true;
      }
  }
  return TFrmBasico::FTeclaAcima();
}

// ------------------------------------------------------------------ walking the tabs

QWidget* TFCadClie::FPaginaCadClie(const QWidget* w) const
{
  for (; w; w = w->parentWidget())
    if (w->parentWidget() && w->parentWidget()->parentWidget() == ui->PageCliente) return const_cast<QWidget*>(w);
  return nullptr;
}

// Whether a control can take the focus once its tab is shown.
bool TFCadClie::FPodeFocarCadClie(const QWidget* w) const
{
  if (!w || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) return false;
  QWidget* aba = FPaginaCadClie(w);
  if (!aba) return w->isVisible();
  return ui->PageCliente->isTabVisible(ui->PageCliente->indexOf(aba)) && w->isVisibleTo(aba);
}

void TFCadClie::PMostraFocaCadClie(QWidget* w)
{
  if (QWidget* aba = FPaginaCadClie(w)) ui->PageCliente->setCurrentWidget(aba);
  w->setFocus(Qt::TabFocusReason);
}

// The personal fields when the tab shows one that can take the focus,
// otherwise the contacts.
void TFCadClie::PFocaCamposPessoais()
{
  if (ui->PageCliente->isTabVisible(ui->PageCliente->indexOf(ui->CampPes)))
    for (int i = 1; i <= 10; ++i)
      if (auto* e = findChild<QLineEdit*>(QStringLiteral("EdCampoLivre%1").arg(i)); FPodeFocarCadClie(e)) {
        PMostraFocaCadClie(e);
        return;
      }
  PMostraFocaCadClie(ui->GridContatos);
}

// Leaving the last field of a tab forwards goes on in the next tab.
bool TFCadClie::FAvancaAbaCadClie(QWidget* pagina)
{
  auto primeiro = [this](QWidget* aba) -> QWidget* {
    if (!ui->PageCliente->isTabVisible(ui->PageCliente->indexOf(aba))) return nullptr;
    for (QWidget* w = aba->nextInFocusChain(); w && w != aba; w = w->nextInFocusChain())
      if (aba->isAncestorOf(w) && FPodeFocarCadClie(w)) return w;
    return nullptr;
  };
  QWidget* alvo = nullptr;
  if (pagina == ui->DadInic) {
    alvo = FPodeFocarCadClie(ui->CodClasCli) ? ui->CodClasCli : primeiro(ui->Complet);
  } else if (pagina == ui->Complet) {
    alvo = primeiro(ui->CobEnt);
  } else if (pagina == ui->CobEnt || pagina == ui->Cartoes) {
    // The cards, when they can take the focus; then the personal fields.
    alvo = pagina == ui->CobEnt ? primeiro(ui->Cartoes) : nullptr;
    if (!alvo) {
      PFocaCamposPessoais();
      return true;
    }
  } else if (pagina == ui->CampPes) {
    if (ui->PageCliente->isTabVisible(ui->PageCliente->indexOf(ui->TabProdRural)))
      alvo = FPodeFocarCadClie(ui->EnderecoPR) ? static_cast<QWidget*>(ui->EnderecoPR) : ui->NomeProp;
    else
      alvo = ui->GridContatos;
  } else if (pagina == ui->TabProdRural) {
    alvo = ui->GridContatos;
  }
  if (!alvo) return false;
  PMostraFocaCadClie(alvo);
  return true;
}

void TFCadClie::PFocoMudouCadClie(QWidget* antigo, QWidget* novo)
{
  // The CPF/CNPJ left: the status bar as it was.
  if (antigo == ui->CGCCPF && m_cgcAmareloCadClie) {
    m_cgcAmareloCadClie = false;
    m_barraStatus->setPalette(QPalette());
    setDica(m_dicaAntesCgcCadClie);
  }
  if (!novo || !isAncestorOf(novo)) return;
  // The CPF/CNPJ is checked when left with Tab as with Enter (Enter runs it
  // through FTeclaEnter); leaving for "&Cancelar" or "&Sair" checks nothing.
  if (antigo == ui->CGCCPF && ui->CGCCPF->property(kSaiuComTabCadClie).toBool() &&
      (ultimaTecla() == Qt::Key_Tab || ultimaTecla() == Qt::Key_Backtab) &&
      !FEnterEmCurso() && novo != ui->BtCancelar && novo != ui->BtSair) {
    ui->CGCCPF->setProperty(kSaiuComTabCadClie, false);
    static bool emSaida = false;
    if (!emSaida) {
      const QScopedValueRollback<bool> saindo(emSaida, true);
      // A message (a refusal, or a warning that lets the check go on) gives
      // the field the focus back, as leaving it with Tab then stops there.
      CGCCPFExit2();
      if (focusWidget() != novo) return;
    }
  }
  // The consultation date, the patient, the remarks and the last near-vision
  // field do their leaving step when left with Tab as with Enter.
  if (m_uiOft && (ultimaTecla() == Qt::Key_Tab || ultimaTecla() == Qt::Key_Backtab) && !FEnterEmCurso() &&
      novo != ui->BtCancelar && novo != ui->BtSair &&
      (antigo == m_uiOft->DataConsulta || antigo == m_uiOft->Paciente || antigo == m_uiOft->Obs ||
       antigo == m_uiOft->PertoSai)) {
    static bool emSaidaOft = false;
    if (!emSaidaOft) {
      const QScopedValueRollback<bool> saindo(emSaidaOft, true);
      FSaidaCampoOftCadClie(antigo);
      if (focusWidget() != novo) return;
    }
  }

  if (novo == ui->CGCCPF) {
    if (m_opcao == u"C" && m_pesquisaPorCpfCnpj) setDica(QStringLiteral("Informe o CNPJ/CPF."));
    if (m_opcao == u"A" && ui->CGCCPF->isReadOnly()) {
      m_dicaAntesCgcCadClie = dicaTexto();
      m_cgcAmareloCadClie = true;
      QPalette amarela = m_barraStatus->palette();
      amarela.setColor(m_barraStatus->backgroundRole(), Qt::yellow);
      m_barraStatus->setPalette(amarela);
      negritoCadClie(m_dica, false);
      setDica(QStringLiteral("O CNPJ/CPF não pode ser alterado, pois exitem movimentações (conforme consta na aba "
                             "\"Histórico\") para este cliente."));
    }
  }
  // Hints of the code fields.
  const std::pair<QWidget*, const char*> dicas[] = {{ui->CodClasCli, "uma classificação."}, {ui->CodSegmento, "um segmento."},
                                                    {ui->CodVendend1, "um vendedor."},       {ui->CodVendend2Landix, "um vendedor."},
                                                    {ui->CodTranspt, "uma transportadora."},
                                                    {ui->CodPrazo, "um prazo."},            {ui->CtCtBred, "uma conta contábil."}};
  for (const auto& [campo, dica] : dicas)
    if (novo == campo) setDica(kDicaIncluirCadClie + QString::fromUtf8(dica));
  if (novo == ui->CodCidade && !ui->Estado->text().trimmed().isEmpty())
    setDica(kDicaIncluirCadClie + QStringLiteral("uma cidade."));
  // The customer type's list drops down when entered with Enter and no type.
  if (novo == ui->MostraTipoCliente && FEnterEmCurso() && ui->TipoCliente->text().trimmed().isEmpty())
    QMetaObject::invokeMethod(
      ui->MostraTipoCliente, [c = ui->MostraTipoCliente] { if (c->hasFocus()) c->showPopup(); }, Qt::QueuedConnection);

  // Forwards with Enter or Tab while editing.
  const int tecla = ultimaTecla();
  const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
  if ((!enter && tecla != Qt::Key_Tab) || (m_opcao != u"I" && m_opcao != u"A") || !antigo || !isAncestorOf(antigo) ||
      m_saidaDirigeFocoCadClie)
    return;
  if (antigo == ui->CepEnt && enter && !FPodeFocarCadClie(ui->CartaoCredito1) && !FPodeFocarCadClie(ui->CartaoCredito2)) {
    PFocaCamposPessoais();
    return;
  }
  if (antigo == ui->BtCadDigitais) {
    FAvancaAbaCadClie(ui->DadInic);
    return;
  }
  QWidget* pagina = FPaginaCadClie(antigo);
  if (pagina && FPaginaCadClie(novo) != pagina) FAvancaAbaCadClie(pagina);
}
