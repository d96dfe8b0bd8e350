#include "registers/formcheque/UFCadForCh.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTraducaoErro.h"
#include "core/bd/UTransacao.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UGradeDados.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/master/UFrmCadastro.h"
#include "registers/master/UTabelaCadastro.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace {
constexpr int kFcLarguraBanco = 4;
const QString kFcTabela = QStringLiteral("CADCHEQ");
const QString kFcCodBanco = QStringLiteral("CODBANCO");

// The row of a bank as the database holds it now (on the transaction of the
// connection, when one is running).
std::optional<QVariantMap> fcLinhaDoBanco(TConexaoBanco* cn, const QString& codigo)
{
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT * FROM CADCHEQ WHERE CODBANCO = :CODBANCO"));
  q.ParamByName(kFcCodBanco).setAsString(codigo);
  q.Open();
  if (q.Eof()) return std::nullopt;
  QVariantMap r;
  for (const TFCadForCh::TCampoNumero& c : TFCadForCh::camposNumero()) {
    const QString coluna = QString::fromLatin1(c.coluna);
    r.insert(coluna, q.FieldByName(coluna).Value());
  }
  return r;
}

// Whether two readings of a row hold the same numbers.
bool fcMesmosNumeros(const QVariantMap& a, const QVariantMap& b)
{
  for (const TFCadForCh::TCampoNumero& c : TFCadForCh::camposNumero()) {
    const QString coluna = QString::fromLatin1(c.coluna);
    const QVariant x = a.value(coluna), y = b.value(coluna);
    if (x.isNull() != y.isNull()) return false;
    if (!x.isNull() && std::abs(x.toDouble() - y.toDouble()) > 1e-9) return false;
  }
  return true;
}

QPushButton* fcNovoBotao(QWidget* pai, QLayout* layout, const char* nome, const QString& dica)
{
  auto* b = new QPushButton(dica, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setToolTip(dica);
  b->setAutoDefault(false);
  b->setEnabled(false);
  layout->addWidget(b);
  return b;
}
} // namespace

const QList<TFCadForCh::TCampoNumero>& TFCadForCh::camposNumero()
{
  static const QList<TCampoNumero> campos = {
    {"VerForm", "ALTURAFOR"},  {"HorForm", "LARGURAFOR"}, {"VerNum", "POSVERNUM"},   {"HorNum", "POSHORNUM"},
    {"VerEsc1", "POSVERESC1"}, {"HorEsc1", "POSHORESC1"}, {"VerEsc2", "POSVERESC2"}, {"HorEsc2", "POSHORESC2"},
    {"VerFor", "POSVERFOR"},   {"HorFor", "POSHORFOR"},   {"VerCid", "POSVERCID"},   {"HorCid", "POSHORCID"},
    {"VerDia", "POSVERDIA"},   {"HorDia", "POSHORDIA"},   {"VerMes", "POSVERMES"},   {"HorMes", "POSHORMES"},
    {"VerAno", "POSVERANO"},   {"HorAno", "POSHORANO"},
  };
  return campos;
}

TFCadForCh::TFCadForCh(QWidget* pai)
  : TFrmBasico(pai),
    m_tabela(std::make_unique<TTabelaCadastro>(TConexoesPrograma::get()->DbOrvalis(), kFcTabela, QStringList{kFcCodBanco}))
{
  montaJanela();
  m_tabela->Open();
  carregaBancos();
  m_opcao.clear();
  m_registroSelecionado = false;
  PCamposNaoEnabled();
  HabilitaOpcao();
}

TFCadForCh::~TFCadForCh() = default;

void TFCadForCh::montaJanela()
{
  setObjectName(QStringLiteral("FCadForCh"));
  setWindowTitle(QStringLiteral("Cadastro de  Formulário de Cheques"));
  auto* principal = new QVBoxLayout(this);

  m_painel = new QWidget(this);
  m_painel->setObjectName(QStringLiteral("PainelCampos"));
  auto* grade = new QGridLayout(m_painel);
  grade->addWidget(new QLabel(QStringLiteral("Banco"), m_painel), 0, 0);
  m_codBanco = new QLineEdit(m_painel);
  m_codBanco->setObjectName(QStringLiteral("CodBanco"));
  m_codBanco->setMaxLength(kFcLarguraBanco);
  m_codBanco->setMaximumWidth(60);
  grade->addWidget(m_codBanco, 0, 1);
  m_mostraBanco = new TComboLookup(m_painel);
  m_mostraBanco->setObjectName(QStringLiteral("MostraBanco"));
  m_mostraBanco->setHelpKeyword(QStringLiteral("CodBanco"));
  m_mostraBanco->setMinimumWidth(220);
  grade->addWidget(m_mostraBanco, 0, 2, 1, 2);
  grade->addWidget(new QLabel(QStringLiteral("Vertical:"), m_painel), 1, 1);
  grade->addWidget(new QLabel(QStringLiteral("Horizontal:"), m_painel), 1, 2);
  const QStringList rotulos = {QStringLiteral("Tamanho do Formulário"), QStringLiteral("Valor Numérico"),
                               QStringLiteral("Valor Escrito 1"),       QStringLiteral("Valor Escrito 2"),
                               QStringLiteral("Fornecedor"),            QStringLiteral("Cidade"),
                               QStringLiteral("Dia"),                   QStringLiteral("Mês"),
                               QStringLiteral("Ano")};
  QWidget* anterior = m_mostraBanco;
  setTabOrder(m_codBanco, m_mostraBanco);
  for (int i = 0; i < camposNumero().size(); ++i) {
    const int linha = 2 + i / 2;
    if (i % 2 == 0) grade->addWidget(new QLabel(rotulos[i / 2], m_painel), linha, 0);
    auto* n = new TNumEdit(m_painel);
    n->setObjectName(QString::fromLatin1(camposNumero()[i].nome));
    n->setDecimals(0);
    n->setShowSeparator(true);
    n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    n->setMaximumWidth(90);
    grade->addWidget(n, linha, 1 + i % 2);
    setTabOrder(anterior, n);
    anterior = n;
    m_numeros << n;
  }
  grade->setColumnStretch(3, 1);
  principal->addWidget(m_painel);

  // The search grid: the banks with a layout, over the whole window while open.
  m_dadosGrade = new TDadosMemoria(this);
  m_grade = new TGradeDados(this);
  m_grade->setObjectName(QStringLiteral("GridPesq"));
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setDados(m_dadosGrade);
  m_grade->adicionaColuna(kFcCodBanco, QStringLiteral("Código Banco"), 90);
  m_grade->adicionaColuna(QStringLiteral("NOMEBANCO"), QStringLiteral("Nome"), 220);
  m_grade->hide();
  connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] { VoltaCons(); });
  principal->addWidget(m_grade, 1);

  m_painelBotoes = new QWidget(this);
  m_painelBotoes->setObjectName(QStringLiteral("PainelBotoes"));
  auto* botoes = new QHBoxLayout(m_painelBotoes);
  botoes->setContentsMargins(0, 0, 0, 0);
  m_btInc = fcNovoBotao(this, botoes, "BtInc", QStringLiteral("Incluir"));
  m_btAlt = fcNovoBotao(this, botoes, "BtAlt", QStringLiteral("Alterar"));
  m_btExc = fcNovoBotao(this, botoes, "BtExc", QStringLiteral("Excluir"));
  m_btCons = fcNovoBotao(this, botoes, "BtCons", QStringLiteral("Consulta"));
  m_btPesq = fcNovoBotao(this, botoes, "BtPesq", QStringLiteral("Pesquisar"));
  m_btOk = fcNovoBotao(this, botoes, "BtOk", QStringLiteral("Confirmar"));
  m_btCancelar = fcNovoBotao(this, botoes, "BtCancelar", QStringLiteral("Cancelar"));
  m_btSair = fcNovoBotao(this, botoes, "BtSair", QStringLiteral("Sair"));
  // Confirmar starts enabled: with no mode set it does nothing.
  m_btOk->setEnabled(true);
  m_btSair->setEnabled(true);
  principal->addWidget(m_painelBotoes);

  m_barra = new QStatusBar(this);
  m_barra->setObjectName(QStringLiteral("Barra"));
  m_barra->setSizeGripEnabled(false);
  m_painel0 = new QLabel(m_barra);
  m_painel0->setMinimumWidth(80);
  m_painel1 = new QLabel(m_barra);
  m_barra->addWidget(m_painel0);
  m_barra->addWidget(m_painel1, 1);
  principal->addWidget(m_barra);

  connect(m_btInc, &QPushButton::clicked, this, &TFCadForCh::BtIncClick);
  connect(m_btAlt, &QPushButton::clicked, this, &TFCadForCh::BtAltClick);
  connect(m_btExc, &QPushButton::clicked, this, &TFCadForCh::BtExcClick);
  connect(m_btCons, &QPushButton::clicked, this, &TFCadForCh::BtConsClick);
  connect(m_btPesq, &QPushButton::clicked, this, &TFCadForCh::BtPesqClick);
  connect(m_btOk, &QPushButton::clicked, this, &TFCadForCh::BtOkClick);
  connect(m_btCancelar, &QPushButton::clicked, this, &TFCadForCh::BtCancelarClick);
  connect(m_btSair, &QPushButton::clicked, this, &TFCadForCh::BtSairClick);

  // The code and its list move together.
  connect(m_codBanco, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!m_mostraBanco->hasFocus())
      m_mostraBanco->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(FZeroEsquerda(t, kFcLarguraBanco)));
  });
  connect(m_mostraBanco, qOverload<int>(&QComboBox::activated), this,
          [this] { m_codBanco->setText(m_mostraBanco->KeyValue().toString()); });
}

void TFCadForCh::carregaBancos()
{
  const QVariant atual = m_mostraBanco->KeyValue();
  m_mostraBanco->clear();
  try {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("SELECT CODBANCO, NOMEBANCO FROM BANCOS ORDER BY NOMEBANCO"));
    q.Open();
    for (; !q.Eof(); q.Next())
      m_mostraBanco->adicionaItem(q.FieldByName(QStringLiteral("NOMEBANCO")).AsString(),
                                  q.FieldByName(kFcCodBanco).AsString());
  } catch (const EErro&) {
    // The list stays as far as it was read: the code is still checked against BANCOS.
  }
  m_mostraBanco->setKeyValue(atual);
}

void TFCadForCh::carregaGrade()
{
  TConsulta q(m_tabela->conexao());
  q.setSQL(QStringLiteral("SELECT C.CODBANCO, B.NOMEBANCO FROM CADCHEQ C "
                          "LEFT JOIN BANCOS B ON B.CODBANCO = C.CODBANCO ORDER BY C.CODBANCO"));
  q.Open();
  m_dadosGrade->carrega(q);
}

// ------------------------------------------------------------------ state

QString TFCadForCh::FNivelAcessoTela() const { return TServicosJanelas::FNivelAcesso(objectName().toUpper()); }

QString TFCadForCh::statusTexto(int painel) const { return (painel == 0 ? m_painel0 : m_painel1)->text(); }

void TFCadForCh::setStatus(const QString& texto) { m_painel0->setText(texto); }

void TFCadForCh::HabilitaOpcao()
{
  m_painel1->clear();
  m_btCancelar->setEnabled(false);
  const QString nivel = FNivelAcessoTela();
  if (nivel == u"3" || nivel == u"2") {
    for (QPushButton* b : {m_btInc, m_btAlt, m_btCons, m_btPesq}) b->setEnabled(true);
    m_btExc->setEnabled(nivel == u"3");
    setStatus(QString());
  } else if (nivel == u"1") {
    for (QPushButton* b : {m_btInc, m_btAlt, m_btExc}) b->setEnabled(false);
    m_btCons->setEnabled(true);
    m_btPesq->setEnabled(true);
  } else {
    // Level "0": no button serves, Sair included.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setEnabled(false);
  }
}

void TFCadForCh::PTestaPermissao()
{
  const QString nivel = FNivelAcessoTela();
  if (nivel == u"3") {
    m_btAlt->setEnabled(true);
    m_btExc->setEnabled(true);
  } else if (nivel == u"2") {
    m_btAlt->setEnabled(true);
    m_btExc->setEnabled(false);
  }
}

void TFCadForCh::PCamposEnabled(bool comBanco)
{
  m_codBanco->setEnabled(comBanco);
  m_mostraBanco->setEnabled(comBanco);
  for (TNumEdit* n : m_numeros) n->setEnabled(true);
}

void TFCadForCh::PCamposNaoEnabled()
{
  m_codBanco->setEnabled(false);
  m_mostraBanco->setEnabled(false);
  for (TNumEdit* n : m_numeros) n->setEnabled(false);
}

void TFCadForCh::PCamposLimpa()
{
  m_codBanco->clear();
  m_mostraBanco->setKeyValue(QVariant());
  for (TNumEdit* n : m_numeros) n->clear();
  m_bancoExibido.clear();
  m_linhaExibida.clear();
}

void TFCadForCh::PMostraDados()
{
  if (m_tabela->RecNo() < 0) {
    PCamposLimpa();
    return;
  }
  const QString codigo = m_tabela->texto(kFcCodBanco).trimmed();
  m_codBanco->setText(codigo);
  m_mostraBanco->setKeyValue(codigo);
  QVariantMap linha;
  for (int i = 0; i < m_numeros.size(); ++i) {
    const QString coluna = QString::fromLatin1(camposNumero()[i].coluna);
    const QVariant v = m_tabela->valor(coluna);
    linha.insert(coluna, v);
    if (v.isNull()) m_numeros[i]->clear();
    else m_numeros[i]->setValue(v.toDouble());
  }
  m_bancoExibido = codigo;
  m_linhaExibida = linha;
}

void TFCadForCh::PVoltaOpcao()
{
  m_btOk->setEnabled(true);
  m_btCancelar->setEnabled(true);
  for (QPushButton* b : {m_btInc, m_btAlt, m_btExc, m_btCons, m_btPesq}) b->setEnabled(false);
  // The fields emptied and open, the bank first.
  const auto abreVazio = [this] {
    carregaBancos();
    PCamposLimpa();
    PCamposEnabled(true);
    TMessageUtil::PFoco(m_codBanco);
  };
  if (m_opcao == u"I") {
    setStatus(QStringLiteral("Inclusão"));
    abreVazio();
  } else if (m_opcao == u"A") {
    setStatus(QStringLiteral("Alteração"));
    if (m_registroSelecionado) {
      PCamposEnabled(false);
      TMessageUtil::PFoco(m_numeros.first());
    } else {
      abreVazio();
    }
  } else if (m_opcao == u"E") {
    setStatus(QStringLiteral("Exclusão"));
    if (m_registroSelecionado) PExclui();
    else abreVazio();
  } else if (m_opcao == u"C") {
    setStatus(QStringLiteral("Consulta"));
    if (!m_registroSelecionado) abreVazio();
  } else if (m_opcao == u"P") {
    setStatus(QStringLiteral("Pesquisa"));
  }
}

void TFCadForCh::voltaAoOcioso()
{
  m_registroSelecionado = false;
  PCamposNaoEnabled();
  PCamposLimpa();
  m_btOk->setEnabled(false);
  HabilitaOpcao();
  TMessageUtil::PFoco(m_btInc);
}

// ------------------------------------------------------------------ buttons

void TFCadForCh::BtIncClick()
{
  m_opcao = QStringLiteral("I");
  PVoltaOpcao();
}

void TFCadForCh::BtAltClick()
{
  m_opcao = QStringLiteral("A");
  PVoltaOpcao();
}

void TFCadForCh::BtExcClick()
{
  m_opcao = QStringLiteral("E");
  PVoltaOpcao();
}

void TFCadForCh::BtConsClick()
{
  m_opcao = QStringLiteral("C");
  PVoltaOpcao();
}

void TFCadForCh::BtPesqClick()
{
  m_opcao = QStringLiteral("P");
  PVoltaOpcao();
  try {
    carregaGrade();
  } catch (const EErro& e) {
    TMessageUtil::FErro(dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem());
  }
  m_painel->hide();
  m_painelBotoes->hide();
  m_grade->show();
  if (!m_dadosGrade->IsEmpty()) m_grade->setRegistroAtual(0);
  m_grade->setFocus();
}

void TFCadForCh::escondeGrade()
{
  m_grade->hide();
  m_painel->show();
  m_painelBotoes->show();
}

void TFCadForCh::VoltaCons()
{
  const int linha = m_grade->registroAtual();
  if (!m_grade->isVisible() || linha < 0) return;
  const QString codigo = m_dadosGrade->valor(linha, kFcCodBanco).toString().trimmed();
  escondeGrade();
  m_tabela->Refresh();
  if (!m_tabela->Locate(QVariantList{codigo})) {
    // Deleted by another workstation since the grid was read.
    TMessageUtil::FAlerta(msgformcheque::kExcluidoPorOutro);
    BtCancelarClick();
    return;
  }
  PCamposNaoEnabled();
  PMostraDados();
  PTestaPermissao();
  for (QPushButton* b : {m_btInc, m_btPesq, m_btCons}) b->setEnabled(false);
  m_opcao = QStringLiteral("P");
  m_registroSelecionado = true;
  m_btCancelar->setEnabled(true);
  m_btOk->setEnabled(false);
  setStatus(QStringLiteral("Consulta"));
  TMessageUtil::PFoco(m_btAlt->isEnabled() ? m_btAlt : m_btCancelar);
}

void TFCadForCh::BtCancelarClick()
{
  if (m_grade->isVisible()) escondeGrade();
  voltaAoOcioso();
}

void TFCadForCh::BtSairClick() { close(); }

// ------------------------------------------------------------------ checks

QString TFCadForCh::codigoDigitado() const
{
  const QString t = m_codBanco->text().trimmed();
  return t.isEmpty() ? t : FZeroEsquerda(t, kFcLarguraBanco);
}

bool TFCadForCh::bancoExiste(const QString& codigo) const
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT 1 FROM BANCOS WHERE CODBANCO = :CODBANCO"));
  q.ParamByName(kFcCodBanco).setAsString(codigo);
  q.Open();
  return !q.Eof();
}

bool TFCadForCh::CodBancoExit2()
{
  if (!m_codBanco->isEnabled()) return true;
  // Leaving the code for Sair or Cancelar checks nothing.
  if (m_btSair->hasFocus() || m_btCancelar->hasFocus()) return false;
  if (m_codBanco->text().trimmed().isEmpty()) return true;
  const auto recusa = [this](const QString& msg) {
    TMessageUtil::FAlerta(msg);
    m_codBanco->clear();
    TMessageUtil::PFoco(m_codBanco);
    return false;
  };

  const QString codigo = codigoDigitado();
  m_codBanco->setText(codigo);
  if (!bancoExiste(codigo)) {
    m_mostraBanco->setKeyValue(QVariant());
    return recusa(msgformcheque::kCodigoInvalido);
  }
  m_mostraBanco->setKeyValue(codigo);
  TMessageUtil::PFoco(m_numeros.first());

  m_tabela->Refresh();
  if (m_tabela->Locate(QVariantList{codigo})) {
    if (m_opcao == u"I") return recusa(msgformcheque::kJaCadastrado);
    // A running Confirmar keeps the values typed for an alteration; the row
    // about to be deleted or consulted is always put on screen.
    if (!m_confirmando || m_opcao != u"A") PMostraDados();
    if (m_opcao == u"E") {
      PExclui();
    } else if (m_opcao == u"C") {
      m_btOk->setEnabled(false);
      PTestaPermissao();
      PCamposNaoEnabled();
      m_registroSelecionado = true;
    }
  }

  // The code as it stands now (a deletion has emptied the fields).
  const QString agora = codigoDigitado();
  m_tabela->Refresh();
  const bool existe = !agora.isEmpty() && m_tabela->Locate(QVariantList{agora});
  if (!existe && m_opcao != u"I") return recusa(msgformcheque::kNaoCadastrado);
  return true;
}

// ------------------------------------------------------------------ Confirmar

QVariantMap TFCadForCh::valoresCampos() const
{
  QVariantMap r;
  for (int i = 0; i < m_numeros.size(); ++i)
    r.insert(QString::fromLatin1(camposNumero()[i].coluna), m_numeros[i]->Value());
  return r;
}

void TFCadForCh::mostraBanco(const QString& codigo)
{
  m_tabela->Refresh();
  if (m_tabela->Locate(QVariantList{codigo})) PMostraDados();
}

void TFCadForCh::BtOkClick()
{
  m_confirmando = true;
  const auto fim = qScopeGuard([this] { m_confirmando = false; });
  if (!CodBancoExit2()) return;

  const bool grava = m_opcao == u"I" || m_opcao == u"A" || m_opcao == u"E";
  // No operation goes on an empty bank code.
  if (grava && m_codBanco->isEnabled() && codigoDigitado().isEmpty()) {
    TMessageUtil::FAlerta(msgformcheque::kBancoBranco);
    TMessageUtil::PFoco(m_codBanco);
    return;
  }

  // After an alteration or a deletion: the row stays on screen while
  // browsing, else the mode starts over.
  const auto retorna = [this] {
    if (m_registroSelecionado) {
      PCamposNaoEnabled();
      PTestaPermissao();
      m_btOk->setEnabled(false);
      TMessageUtil::PFoco(m_btAlt->isEnabled() ? m_btAlt : m_btCancelar);
    } else {
      PVoltaOpcao();
    }
  };

  if (m_opcao == u"I") {
    if (!FGravaInclusao(codigoDigitado())) return;
    PCamposLimpa();
    PVoltaOpcao();
  } else if (m_opcao == u"A") {
    const QString codigo = m_codBanco->isEnabled() ? codigoDigitado() : m_bancoExibido;
    if (codigo.isEmpty() || m_bancoExibido.isEmpty()) {
      TMessageUtil::FAlerta(msgformcheque::kBancoBranco);
      TMessageUtil::PFoco(m_codBanco);
      return;
    }
    // Another bank's code typed over the one shown: the values on screen go to
    // the layout of the bank typed last.
    const int r = FGravaAlteracao(codigo, codigo == m_bancoExibido);
    if (r == 0) return;
    if (r < 0) {
      BtCancelarClick();
      return;
    }
    mostraBanco(codigo);
    retorna();
  } else if (m_opcao == u"E") {
    PExclui();
    retorna();
  }
}

bool TFCadForCh::FGravaInclusao(const QString& codigo)
{
  QString recusa;
  try {
    TTransacao transacao(m_tabela->conexao());
    if (!bancoExiste(codigo)) recusa = msgformcheque::kCodigoInvalido;
    else if (fcLinhaDoBanco(m_tabela->conexao(), codigo)) recusa = msgformcheque::kJaCadastrado;
    if (recusa.isEmpty()) {
      const QVariantMap valores = valoresCampos();
      QStringList colunas{kFcCodBanco}, parametros{QStringLiteral(":") + kFcCodBanco};
      for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        colunas << it.key();
        parametros << QStringLiteral(":") + it.key();
      }
      TConsulta q(m_tabela->conexao());
      q.setSQL(QStringLiteral("INSERT INTO CADCHEQ (%1) VALUES (%2)").arg(colunas.join(u','), parametros.join(u',')));
      q.ParamByName(kFcCodBanco).setAsString(codigo);
      for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.ParamByName(it.key()).setAsFloat(it.value().toDouble());
      q.ExecSQL();
      transacao.confirmar();
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem());
    m_tabela->Refresh();
    return false;
  }
  m_tabela->Refresh();
  if (recusa.isEmpty()) return true;
  TMessageUtil::FAlerta(recusa);
  m_codBanco->clear();
  TMessageUtil::PFoco(m_codBanco);
  return false;
}

int TFCadForCh::FGravaAlteracao(const QString& codigo, bool conferirExibida)
{
  int resultado = 1;
  try {
    TTransacao transacao(m_tabela->conexao());
    const std::optional<QVariantMap> linha = fcLinhaDoBanco(m_tabela->conexao(), codigo);
    if (!linha) {
      resultado = -1;
    } else if (conferirExibida && !fcMesmosNumeros(*linha, m_linhaExibida)) {
      resultado = 0;
    } else {
      const QVariantMap valores = valoresCampos();
      QStringList termos;
      for (auto it = valores.cbegin(); it != valores.cend(); ++it) termos << it.key() + QStringLiteral(" = :") + it.key();
      TConsulta q(m_tabela->conexao());
      q.setSQL(QStringLiteral("UPDATE CADCHEQ SET %1 WHERE CODBANCO = :CODBANCO").arg(termos.join(QStringLiteral(", "))));
      for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.ParamByName(it.key()).setAsFloat(it.value().toDouble());
      q.ParamByName(kFcCodBanco).setAsString(codigo);
      q.ExecSQL();
      if (q.RowsAffected() != 1) resultado = -1;
      else transacao.confirmar();
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem());
    m_tabela->Refresh();
    m_tabela->Locate(QVariantList{codigo});
    return 0;
  }
  m_tabela->Refresh();
  if (resultado < 0) {
    TMessageUtil::FAlerta(msgformcheque::kExcluidoPorOutro);
  } else if (resultado == 0) {
    // Changed by another workstation while on screen: its values now.
    TMessageUtil::FAlerta(msgformcheque::kAlteradoPorOutro);
    if (m_tabela->Locate(QVariantList{codigo})) PMostraDados();
    TMessageUtil::PFoco(m_numeros.first());
  }
  return resultado;
}

// ------------------------------------------------------------------ deletion

bool TFCadForCh::FExcluiFormulario(const QString& codigo)
{
  // The row deleted is the current one, so that the table stays on the row after it.
  m_tabela->Locate(QVariantList{codigo});
  bool excluida = false;
  try {
    TTransacao transacao(m_tabela->conexao());
    TConsulta q(m_tabela->conexao());
    q.setSQL(QStringLiteral("DELETE FROM CADCHEQ WHERE CODBANCO = :CODBANCO"));
    q.ParamByName(kFcCodBanco).setAsString(codigo);
    q.ExecSQL();
    excluida = q.RowsAffected() == 1;
    if (excluida) transacao.confirmar();
  } catch (const EErro& e) {
    TMessageUtil::FErro(dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem());
    m_tabela->Refresh();
    return false;
  }
  m_tabela->Refresh();
  if (!excluida) TMessageUtil::FAlerta(msgformcheque::kExcluidoPorOutro);
  return excluida;
}

void TFCadForCh::PExclui()
{
  m_tabela->Refresh();
  const QString codigo = m_bancoExibido;
  if (m_tabela->IsEmpty()) {
    TMessageUtil::FInformacao(msgformcheque::kSemRegistros);
  } else if (codigo.isEmpty()) {
    // Only the layout on screen is ever deleted.
    TMessageUtil::FAlerta(msgformcheque::kBancoBranco);
  } else if (TMessageUtil::FConfirmacao(msgformcheque::kConfirmaExclusao)) {
    FExcluiFormulario(codigo);
  } else {
    m_tabela->Locate(QVariantList{codigo});
  }
  if (m_registroSelecionado) {
    // The row now current: the one after the deleted one, or the same.
    PMostraDados();
    PTestaPermissao();
  } else {
    PCamposLimpa();
    PCamposEnabled(true);
    TMessageUtil::PFoco(m_codBanco);
  }
}

// ------------------------------------------------------------------ keyboard

bool TFCadForCh::clicaSeHabilitado(QPushButton* b)
{
  if (!b->isEnabled() || !b->isVisible()) return false;
  b->click();
  return true;
}

bool TFCadForCh::FTeclaF2() { return clicaSeHabilitado(m_btInc); }
bool TFCadForCh::FTeclaF3() { return clicaSeHabilitado(m_btAlt); }
bool TFCadForCh::FTeclaF4() { return clicaSeHabilitado(m_btExc); }
bool TFCadForCh::FTeclaF5() { return clicaSeHabilitado(m_btCons); }
bool TFCadForCh::FTeclaF8() { return clicaSeHabilitado(m_btPesq); }

bool TFCadForCh::FTeclaEnter()
{
  QWidget* foco = focusWidget();
  // Enter on a button presses it.
  if (auto* b = qobject_cast<QAbstractButton*>(foco); b && isAncestorOf(b)) {
    if (b->isEnabled()) b->click();
    return true;
  }
  const bool saiDoCodigo = foco == m_codBanco || foco == m_mostraBanco;
  if (!TFrmBasico::FTeclaEnter()) return false;
  if (saiDoCodigo) CodBancoExit2();
  return true;
}

bool TFCadForCh::FTeclaAcima()
{
  // Only the edit boxes move back: the code and the number fields.
  QWidget* foco = focusWidget();
  if (foco != m_codBanco && !m_numeros.contains(qobject_cast<TNumEdit*>(foco))) return false;
  PMoveFoco(this, false);
  return true;
}

bool TFCadForCh::FTeclaEsc()
{
  if (m_grade->isVisible()) {
    escondeGrade();
  } else if (m_btCons->isEnabled()) {
    close();
    return true;
  }
  // During an operation Esc cancels it.
  m_opcao.clear();
  voltaAoOcioso();
  return true;
}

bool TFCadForCh::eventFilter(QObject* alvo, QEvent* evento)
{
  const QEvent::Type tipo = evento->type();
  if (tipo == QEvent::KeyPress || tipo == QEvent::ShortcutOverride) {
    auto* w = qobject_cast<QWidget*>(alvo);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Esc in the bank's open list: the code and the list emptied, the code
    // focused. The list's own frame would close it on the shortcut check that
    // comes before the key, so that is where it is taken.
    QAbstractItemView* lista = m_mostraBanco->view();
    if (w && lista && lista->isVisible() && (w == lista || lista->isAncestorOf(w) || w->isAncestorOf(lista)) &&
        tecla->key() == Qt::Key_Escape) {
      m_mostraBanco->hidePopup();
      m_codBanco->clear();
      m_mostraBanco->setKeyValue(QVariant());
      TMessageUtil::PFoco(m_codBanco);
      evento->accept();
      return true;
    }
  }
  if (tipo == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(alvo);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // The search grid: Enter takes the row; no type-ahead and no deletion.
    if (w == m_grade && m_grade->isVisible()) {
      switch (tecla->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        VoltaCons();
        return true;
      case Qt::Key_Escape:
        return TFrmBasico::eventFilter(alvo, evento);
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        return false;
      default:
        if (!(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            (tecla->key() < Qt::Key_F1 || tecla->key() > Qt::Key_F35))
          return true;
        break;
      }
    }
  }
  return TFrmBasico::eventFilter(alvo, evento);
}

void TFCadForCh::changeEvent(QEvent* evento)
{
  TFrmBasico::changeEvent(evento);
  if (evento->type() == QEvent::ActivationChange && isActiveWindow() && m_btInc->isEnabled() && m_btInc->isVisible())
    m_btInc->setFocus();
}

void TFCadForCh::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (!evento->spontaneous()) {
    escondeGrade();
    if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
  }
}
