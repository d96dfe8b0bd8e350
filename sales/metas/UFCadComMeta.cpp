#include "sales/metas/UFCadComMeta.h"
#include "core/funcoes/UFormatoBrasil.h"
#include "core/base/UExcecao.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UNumeros.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "sales/metas/UBotoesMetas.h"
#include "sales/metas/UFCadMeta.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kComJaExiste = QStringLiteral("Já existe comissão cadastrada para a validade informada.");
const QString kComNaoExiste = QStringLiteral("Não existe comissão cadastrada para a validade informada.");
QString comValor(double v) { return FValorBrasil(v); }
} // namespace

TFCadComMeta::TFCadComMeta(QWidget* pai, TConexaoBanco* conexao) : TFrmBasico(pai), m_conexao(conexao)
{
  // Its caller owns it (on the stack, shown modally): closing must not free it too.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setObjectName(QStringLiteral("FCadComMeta"));
  setWindowTitle(QStringLiteral("Cadastro de Comissão por Meta"));
  montaTela();
}

void TFCadComMeta::montaTela()
{
  auto* raiz = new QVBoxLayout(this);
  m_paginas = new QStackedWidget(this);
  raiz->addWidget(m_paginas, 1);
  auto* pagina = new QWidget(m_paginas);
  auto* g = new QGridLayout(pagina);
  m_rotulo = new QLabel(pagina);
  m_rotulo->setObjectName(QStringLiteral("LbVendedor"));
  m_validade = new QLineEdit(pagina);
  m_validade->setObjectName(QStringLiteral("Validade"));
  m_validade->setInputMask(QStringLiteral("99/9999; "));
  m_padrao = new QCheckBox(QStringLiteral("Comissão Padrão"), pagina);
  m_padrao->setObjectName(QStringLiteral("ChkPadrao"));
  m_codMeta = new QLineEdit(pagina);
  m_codMeta->setObjectName(QStringLiteral("CodMeta"));
  m_codMeta->setMaxLength(9);
  m_codMeta->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_codMeta));
  m_codMeta->installEventFilter(this);
  m_listaMeta = new QComboBox(pagina);
  m_listaMeta->setObjectName(QStringLiteral("ListaMeta"));
  m_btIncluirMeta = new QPushButton(QStringLiteral("+"), pagina);
  m_btIncluirMeta->setObjectName(QStringLiteral("BtIncluirMeta"));
  m_btIncluirMeta->setToolTip(QStringLiteral("Incluir Meta"));
  m_comissao = new TNumEdit(pagina);
  m_comissao->setObjectName(QStringLiteral("Comissao"));
  m_comissao->setDecimals(2);
  m_comissao->setMaxLength(6);
  TNumEdit::PDescartaSinalMenos(m_comissao);
  m_btAdiciona = new QPushButton(QStringLiteral("Adicionar"), pagina);
  m_btAdiciona->setObjectName(QStringLiteral("BtAdicionaMeta"));
  m_gradeMetas = new QTableWidget(0, 2, pagina);
  m_gradeMetas->setObjectName(QStringLiteral("GradeMetas"));
  m_gradeMetas->setHorizontalHeaderLabels({QStringLiteral("Meta"), QStringLiteral("Comissão")});
  m_gradeMetas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_gradeMetas->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_gradeMetas->verticalHeader()->hide();
  m_gradeMetas->installEventFilter(this);
  g->addWidget(m_rotulo, 0, 0, 1, 6);
  m_rotuloValidade = new QLabel(QStringLiteral("Validade"), pagina);
  m_rotuloValidade->setObjectName(QStringLiteral("LbValidade"));
  g->addWidget(m_rotuloValidade, 1, 0);
  g->addWidget(m_validade, 1, 1);
  g->addWidget(m_padrao, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Meta"), pagina), 2, 0);
  g->addWidget(m_codMeta, 2, 1);
  g->addWidget(m_listaMeta, 2, 2);
  g->addWidget(m_btIncluirMeta, 2, 3);
  g->addWidget(new QLabel(QStringLiteral("Comissão %"), pagina), 2, 4);
  g->addWidget(m_comissao, 2, 5);
  g->addWidget(m_btAdiciona, 2, 6);
  g->addWidget(m_gradeMetas, 3, 0, 1, 7);
  m_paginas->addWidget(pagina);
  m_gradePesquisa = new QTableWidget(0, 4, m_paginas);
  m_gradePesquisa->setObjectName(QStringLiteral("GradePesquisa"));
  m_gradePesquisa->setHorizontalHeaderLabels({QStringLiteral("CodigoComissao"), QStringLiteral("CodVendedor"),
                                              QStringLiteral("DataValidade"), QStringLiteral("Padrao")});
  m_gradePesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_gradePesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_gradePesquisa->verticalHeader()->hide();
  connect(m_gradePesquisa, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { PEscolhePesquisa(l); });
  m_paginas->addWidget(m_gradePesquisa);

  auto* botoes = new QHBoxLayout;
  const metas_ui::TBotoesModo modo =
    metas_ui::FBotoesModo(this, botoes, false, [this](const QString& o) { PExecutaOpcao(o); });
  m_btInc = modo.inc;
  m_btAlt = modo.alt;
  m_btExc = modo.exc;
  m_btCons = modo.cons;
  m_btPesq = modo.pesq;
  m_btOk = metas_ui::FNovoBotao(this, botoes, QStringLiteral("BtOk"), QStringLiteral("F9 - OK"));
  m_btCancelar = metas_ui::FNovoBotao(this, botoes, QStringLiteral("BtCancelar"), QStringLiteral("Cancelar"));
  m_btSair = metas_ui::FNovoBotao(this, botoes, QStringLiteral("BtSair"), QStringLiteral("Sair"));
  raiz->addLayout(botoes);
  m_barra = new QStatusBar(this);
  raiz->addWidget(m_barra);

  connect(m_btOk, &QPushButton::clicked, this, &TFCadComMeta::BtOkClick);
  connect(m_btCancelar, &QPushButton::clicked, this, &TFCadComMeta::BtCancelarClick);
  connect(m_btSair, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_btAdiciona, &QPushButton::clicked, this, &TFCadComMeta::BtAdicionaMetaClick);
  connect(m_btIncluirMeta, &QPushButton::clicked, this, &TFCadComMeta::BtIncluirMetaClick);
  connect(m_codMeta, &QLineEdit::textEdited, this,
          [this](const QString& t) { m_listaMeta->setCurrentIndex(m_listaMeta->findData(t.trimmed().toInt())); });
  connect(m_listaMeta, &QComboBox::activated, this, [this](int i) {
    if (i >= 0) m_codMeta->setText(m_listaMeta->itemData(i).toString());
  });
  connect(m_validade, &QLineEdit::textChanged, this, [this] {
    m_padrao->setEnabled(!FMesDigitado() || m_opcao == u"A");
  });
  connect(m_padrao, &QCheckBox::clicked, this, [this] {
    PHabilitaValidade(!m_padrao->isChecked() && m_opcao != u"P" && m_opcao != u"C");
    if (m_padrao->isChecked()) m_validade->clear();
  });
}

void TFCadComMeta::PPrepara(const TRecordVendedor& vendedor)
{
  m_vendedor = vendedor.codigo.trimmed();
  m_rotulo->setText(QStringLiteral("Vendedor: ") + m_vendedor + QStringLiteral(" - ") + vendedor.nome);
  m_paginas->setCurrentIndex(0);
  PCarregaMetas();
  PLimpaTela();
}

void TFCadComMeta::PExibe(const TRecordVendedor& vendedor)
{
  PPrepara(vendedor);
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  TExecutorModal::FExecuta(this);
}

void TFCadComMeta::PCarregaMetas()
{
  try {
    m_metasCadastro = metas::TMetaBO(m_conexao).FMetas();
  } catch (const EErro& e) {
    m_metasCadastro.clear();
    TMessageUtil::FAlerta(e.mensagem());
  }
  auto ordenadas = m_metasCadastro;
  std::sort(ordenadas.begin(), ordenadas.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  m_listaMeta->clear();
  for (const auto& m : ordenadas) m_listaMeta->addItem(comValor(m.second), m.first);
  m_listaMeta->setCurrentIndex(-1);
}

bool TFCadComMeta::FMesDigitado() const { return !QString(m_validade->text()).remove(u'/').trimmed().isEmpty(); }

QDate TFCadComMeta::FDataValidade() const
{
  try {
    return QDate::fromString(FCompletaData(QStringLiteral("01/") + m_validade->text().trimmed()), QStringLiteral("dd/MM/yyyy"));
  } catch (const EErro&) {
    return {};
  }
}

void TFCadComMeta::PHabilitaValidade(bool habilita)
{
  m_validade->setEnabled(habilita);
  m_rotuloValidade->setEnabled(habilita);
}

void TFCadComMeta::PHabilitaBotoes()
{
  const QString& o = m_opcao;
  const bool livre = o.isEmpty() || o == u"P";
  for (QPushButton* b : {m_btInc, m_btAlt, m_btExc, m_btCons, m_btPesq}) b->setEnabled(livre);
  m_btOk->setEnabled(o == u"I" || o == u"A" || o == u"E");
  m_btCancelar->setEnabled(!o.isEmpty());
  PHabilitaValidade(!livre);
  const bool edita = o == u"I" || o == u"A";
  m_padrao->setEnabled(edita);
  for (QWidget* w : {static_cast<QWidget*>(m_codMeta), static_cast<QWidget*>(m_listaMeta),
                     static_cast<QWidget*>(m_btIncluirMeta), static_cast<QWidget*>(m_comissao),
                     static_cast<QWidget*>(m_btAdiciona)})
    w->setEnabled(edita);
}

void TFCadComMeta::PLimpaTela()
{
  m_carregada = false;
  m_numero = 0;
  m_opcao.clear();
  m_validade->clear();
  m_metas.clear();
  PMostraMetas();
  m_padrao->setChecked(true);
  m_comissao->setValue(0);
  m_codMeta->clear();
  PHabilitaBotoes();
  m_barra->clearMessage();
}

void TFCadComMeta::PMostraMetas()
{
  std::stable_sort(m_metas.begin(), m_metas.end(),
                   [](const metas::TMetaComissao& a, const metas::TMetaComissao& b) { return a.valorMax < b.valorMax; });
  m_gradeMetas->setRowCount(int(m_metas.size()));
  for (int i = 0; i < m_metas.size(); ++i) {
    // The ceiling without thousands points, the percentage with them.
    m_gradeMetas->setItem(i, 0, new QTableWidgetItem(QString::number(m_metas[i].codMeta) + QStringLiteral(" - ") +
                                                     FValorBrasil(m_metas[i].valorMax).remove(u'.')));
    m_gradeMetas->setItem(i, 1, new QTableWidgetItem(comValor(m_metas[i].comissao)));
  }
}

void TFCadComMeta::PCarregaComissao(int numero)
{
  m_metas = metas::TComissaoMetaBO(m_conexao).FMetasDa(m_vendedor, numero);
  PMostraMetas();
  m_numero = numero;
  m_carregada = true;
}

void TFCadComMeta::PExecutaOpcao(const QString& opcao)
{
  if (opcao == u"I" || opcao == u"C") PLimpaTela();
  m_opcao = opcao;
  PHabilitaBotoes();
  if (opcao == u"I") m_barra->showMessage(QStringLiteral("Inclusão"));
  else if (opcao == u"A") m_barra->showMessage(QStringLiteral("Alteração"));
  else if (opcao == u"C") m_barra->showMessage(QStringLiteral("Consulta"));
  if (opcao == u"E") {
    if (m_carregada) {
      m_barra->showMessage(QStringLiteral("Exclusão"));
      if (FConfirmaExclusao()) {
        PExclui();
      } else {
        m_opcao.clear();
        PHabilitaBotoes();
        m_barra->clearMessage();
      }
      return;
    }
  } else if (opcao == u"P") {
    try {
      const QList<metas::TComissao> lista = metas::TComissaoMetaBO(m_conexao).FComissoes(m_vendedor);
      m_gradePesquisa->setRowCount(int(lista.size()));
      for (int i = 0; i < lista.size(); ++i) {
        m_gradePesquisa->setItem(i, 0, new QTableWidgetItem(QString::number(lista[i].numero)));
        m_gradePesquisa->setItem(i, 1, new QTableWidgetItem(m_vendedor));
        m_gradePesquisa->setItem(i, 2, new QTableWidgetItem(lista[i].validade.toString(QStringLiteral("dd/MM/yyyy"))));
        m_gradePesquisa->setItem(i, 3, new QTableWidgetItem(lista[i].padrao ? QStringLiteral("1") : QStringLiteral("0")));
      }
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(e.mensagem());
    }
    m_paginas->setCurrentIndex(1);
    m_gradePesquisa->setFocus();
    return;
  }
  TMessageUtil::PFoco(m_validade);
}

void TFCadComMeta::PEscolhePesquisa(int linha)
{
  if (linha < 0 || linha >= m_gradePesquisa->rowCount()) return;
  const int numero = m_gradePesquisa->item(linha, 0)->text().toInt();
  try {
    PCarregaComissao(numero);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    return;
  }
  // A commission whose goals were all deleted shows no month of its own.
  if (!m_metas.isEmpty()) {
    const bool padrao = m_gradePesquisa->item(linha, 3)->text() == u"1";
    m_validade->setText(padrao ? QString() : m_gradePesquisa->item(linha, 2)->text().mid(3));
    m_padrao->setChecked(padrao);
  }
  m_paginas->setCurrentIndex(0);
  m_opcao = QStringLiteral("P");
  PHabilitaBotoes();
}

bool TFCadComMeta::FConfirmaExclusao()
{
  return TMessageUtil::FConfirmacao(FMesDigitado() ? QStringLiteral("Confirma a exclusão?")
                                                   : QStringLiteral("Confirma a exclusão da meta padrão?"));
}

bool TFCadComMeta::FValidaValidade(bool peloOk)
{
  auto recusa = [this](const QString& msg, bool limpa) {
    TMessageUtil::FAlerta(msg);
    if (limpa) m_validade->clear();
    TMessageUtil::PFoco(m_validade);
    return false;
  };
  try {
    metas::TComissaoMetaBO bo(m_conexao);
    const bool mes = FMesDigitado();
    QDate data;
    int achada = 0;
    if (mes) {
      m_padrao->setChecked(false);
      data = FDataValidade();
      if (!data.isValid()) return recusa(QStringLiteral("Data de validade inválida."), true);
      if (m_opcao == u"C") PHabilitaValidade(true);
      m_validade->setText(data.toString(QStringLiteral("MM/yyyy")));
    }
    if (!m_carregada && (mes || m_opcao == u"A" || m_opcao == u"E" || m_opcao == u"C")) {
      achada = bo.FComissaoDe(m_vendedor, data);
      if (!mes && achada) m_padrao->setChecked(true);
    }
    if (m_opcao == u"I") return achada ? recusa(kComJaExiste, true) : true;
    if (m_opcao == u"A" || m_opcao == u"C") {
      if (m_carregada) {
        // Another commission of the salesperson for the same month (or default).
        if (bo.FComissaoDe(m_vendedor, data, m_numero)) return recusa(kComJaExiste, true);
        return true;
      }
      if (peloOk) return true;
      if (!achada) {
        if (mes && (m_opcao == u"C" || m_metas.isEmpty())) {
          recusa(kComNaoExiste, true);
          m_padrao->setEnabled(false);
          return false;
        }
        if (!mes) return recusa(QStringLiteral("Não existe comissão padrão cadastrada."), false);
        return true;
      }
      PCarregaComissao(achada);
      if (m_opcao == u"C") {
        m_btAlt->setEnabled(true);
        m_btExc->setEnabled(true);
        m_btCancelar->setEnabled(true);
        PHabilitaValidade(false);
      }
      return true;
    }
    if (m_opcao == u"E") {
      if (!m_carregada && !achada)
        return recusa(mes ? QStringLiteral("Não há comissão cadastrada para o período informado.")
                          : QStringLiteral("Não há comissão padrão cadastrada."),
                      true);
      if (!m_carregada) m_numero = achada;
      m_carregada = true;
      if (!FConfirmaExclusao()) {
        TMessageUtil::PFoco(m_validade);
        return false;
      }
      PExclui();
      return true;
    }
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    return false;
  }
  return true;
}

void TFCadComMeta::BtIncluirMetaClick()
{
  TFCadMeta janela(this, m_conexao);
  janela.PExibe();
  PCarregaMetas();
}

void TFCadComMeta::BtAdicionaMetaClick()
{
  if (m_codMeta->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Meta não pode ficar em branco."));
    TMessageUtil::PFoco(m_codMeta);
    return;
  }
  const double comissao = FArredonda(m_comissao->Value(), 2);
  if (comissao < 0 || comissao > 100) {
    TMessageUtil::FAlerta(comissao < 0 ? QStringLiteral("Comissão não pode ser menor que zero.")
                                       : QStringLiteral("Comissão não pode ser maior que 100%."));
    TMessageUtil::PFoco(m_comissao);
    return;
  }
  const int cod = m_codMeta->text().toInt();
  double valorMax = -1;
  for (const auto& m : m_metasCadastro)
    if (m.first == cod) valorMax = m.second;
  if (valorMax < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Código não cadastrado."));
    m_codMeta->clear();
    TMessageUtil::PFoco(m_codMeta);
    return;
  }
  for (const metas::TMetaComissao& m : m_metas)
    if (m.codMeta == cod) {
      TMessageUtil::FAlerta(QStringLiteral("A meta ") + QString::number(cod) +
                            QStringLiteral(" já foi informada para essa comissão."));
      TMessageUtil::PFoco(m_codMeta);
      return;
    }
  m_metas.append({cod, valorMax, comissao});
  PMostraMetas();
  m_codMeta->clear();
  m_listaMeta->setCurrentIndex(-1);
  m_comissao->setValue(0);
  TMessageUtil::PFoco(m_codMeta);
}

void TFCadComMeta::PRemoveMeta(int linha)
{
  if (linha < 0 || linha >= m_metas.size()) return;
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma exclusão da meta?"))) return;
  m_metas.removeAt(linha);
  PMostraMetas();
}

bool TFCadComMeta::FValidaMesPadrao()
{
  if (!FMesDigitado() && !m_padrao->isChecked()) {
    TMessageUtil::FAlerta(QStringLiteral("Favor preencher o mês e o ano de validade."));
    TMessageUtil::PFoco(m_validade);
    return false;
  }
  if (FMesDigitado() && m_padrao->isChecked()) {
    TMessageUtil::FAlerta(QStringLiteral("Comissão padrão não pode ter validade definida."));
    TMessageUtil::PFoco(m_validade->isEnabled() ? static_cast<QWidget*>(m_validade) : m_padrao);
    return false;
  }
  return true;
}

bool TFCadComMeta::FValidaPadrao()
{
  if ((m_opcao != u"I" && m_opcao != u"A") || !m_padrao->isChecked()) return true;
  if (metas::TComissaoMetaBO(m_conexao).FComissaoDe(m_vendedor, QDate(), m_opcao == u"A" ? m_numero : 0) == 0)
    return true;
  TMessageUtil::FAlerta(QStringLiteral("Já existe uma comissão padrão cadastrada."));
  TMessageUtil::PFoco(m_padrao);
  return false;
}

bool TFCadComMeta::FGrava()
{
  const QDate data = FMesDigitado() ? FDataValidade() : QDate();
  try {
    metas::TComissaoMetaBO bo(m_conexao);
    if (m_opcao == u"I") {
      bo.FIncluir(m_vendedor, m_padrao->isChecked(), data, m_metas);
      TMessageUtil::FInformacao(QStringLiteral("Cadastro realizado com sucesso."));
    } else {
      bo.PAlterar(m_vendedor, m_numero, m_padrao->isChecked(), data, m_metas);
    }
  } catch (const EErro& e) {
    // The mode and the goals stay as typed for another try.
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a gravação da comissão:\n") + e.mensagem());
    return false;
  }
  return true;
}

void TFCadComMeta::BtOkClick()
{
  if (m_opcao == u"E") {
    FValidaValidade(true);
    return;
  }
  try {
    if (!FValidaMesPadrao() || !FValidaValidade(true) || !FValidaPadrao()) return;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
    return;
  }
  if (m_metas.isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Comissão deve ter ao menos uma meta cadastrada."));
    return;
  }
  if (m_opcao == u"A" && !m_carregada) {
    // Goals typed for a month with no commission have no header to go with.
    TMessageUtil::FAlerta(kComNaoExiste);
    TMessageUtil::PFoco(m_validade);
    return;
  }
  if (!FGrava()) return;
  if (m_opcao == u"A") {
    m_opcao.clear();
    PHabilitaBotoes();
    m_barra->clearMessage();
  } else {
    PLimpaTela();
  }
}

void TFCadComMeta::PExclui()
{
  try {
    metas::TComissaoMetaBO(m_conexao).PExcluir(m_vendedor, m_numero);
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(QStringLiteral("Ocorreu um erro durante a exclusão:\n") + e.mensagem());
    return;
  }
  PLimpaTela();
}

void TFCadComMeta::BtCancelarClick() { PLimpaTela(); }

bool TFCadComMeta::FTeclaEnter()
{
  QWidget* f = focusWidget();
  if (f == m_validade) {
    if (FValidaValidade()) TFrmBasico::FTeclaEnter();
    return true;
  }
  if (f == m_gradePesquisa) {
    PEscolhePesquisa(m_gradePesquisa->currentRow());
    return true;
  }
  if (f == m_gradeMetas) return FEnterGradeMetas();
  const bool tratada = TFrmBasico::FTeclaEnter();
  // Entering the goal list with Enter and no goal typed opens it.
  if (tratada && focusWidget() == m_listaMeta && m_codMeta->text().trimmed().isEmpty()) m_listaMeta->showPopup();
  return tratada;
}

// Enter on the percentage column goes down the goals; once past the last
// one was tried, it goes on to the next control.
bool TFCadComMeta::FEnterGradeMetas()
{
  if (m_gradeMetas->currentColumn() != 1) return true;
  const int linha = m_gradeMetas->currentRow();
  if (linha + 1 < m_gradeMetas->rowCount()) {
    m_gradeMetas->setCurrentCell(linha + 1, 1);
    return true;
  }
  if (!m_passouUltima) {
    m_passouUltima = true;
    return true;
  }
  m_passouUltima = false;
  return TFrmBasico::FTeclaEnter();
}

// A goal code typed and left must be a registered goal, which the list then shows.
void TFCadComMeta::PSaiCodMeta()
{
  const QString codigo = m_codMeta->text().trimmed();
  if (codigo.isEmpty() || (m_opcao != u"I" && m_opcao != u"A")) return;
  const int indice = m_listaMeta->findData(codigo.toInt());
  if (indice >= 0) {
    m_listaMeta->setCurrentIndex(indice);
    return;
  }
  TMessageUtil::FAlerta(QStringLiteral("Código não cadastrado."));
  m_codMeta->clear();
  TMessageUtil::PFoco(m_codMeta);
}

bool TFCadComMeta::FTeclaEsc()
{
  if (m_paginas->currentIndex() == 1) {
    m_paginas->setCurrentIndex(0);
    return true;
  }
  if (!m_opcao.isEmpty()) {
    BtCancelarClick();
    return true;
  }
  reject();
  return true;
}

bool TFCadComMeta::clica(QPushButton* b)
{
  if (!b->isEnabled() || !b->isVisible()) return false;
  b->click();
  return true;
}

bool TFCadComMeta::FTeclaF2() { return clica(m_btInc); }
bool TFCadComMeta::FTeclaF3() { return clica(m_btAlt); }
bool TFCadComMeta::FTeclaF4() { return clica(m_btExc); }
bool TFCadComMeta::FTeclaF5() { return clica(m_btCons); }
bool TFCadComMeta::FTeclaF8() { return clica(m_btPesq); }
bool TFCadComMeta::FTeclaF9() { return clica(m_btOk); }

bool TFCadComMeta::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == m_codMeta && evento->type() == QEvent::FocusOut) {
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
    if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) PSaiCodMeta();
  }
  if (alvo == m_gradeMetas && evento->type() == QEvent::FocusIn) m_passouUltima = false;
  if (alvo == m_gradeMetas && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete && (m_opcao == u"I" || m_opcao == u"A")) {
    PRemoveMeta(m_gradeMetas->currentRow());
    return true;
  }
  return TFrmBasico::eventFilter(alvo, evento);
}
