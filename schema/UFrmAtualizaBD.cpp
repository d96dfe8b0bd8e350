#include "schema/UFrmAtualizaBD.h"
#include "ui_UFrmAtualizaBD.h"
#include "schema/UArquivosComplementares.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/steps/UChavePedidoSequencia.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/controles/UServicosJanelas.h"
#include "core/sessao/USessao.h"
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStandardItemModel>
#include <QStatusBar>

TFrmAtualizaBD* TFrmAtualizaBD::FrmAtualizaBD = nullptr;

namespace {

// This program carries the offline-integration module: the update engines
// then create no FOREIGN KEY constraint.
constexpr bool kModuloIntegracaoOffline = true;

std::function<void()>& finalizarPrograma()
{
  static std::function<void()> f = [] { QCoreApplication::quit(); };
  return f;
}

QWidget* janelaPrincipal()
{
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("MenuPrin")) return w;
  return nullptr;
}

// The text of a column in the first row of a table (empty without a row).
QString valorPrimeiraLinha(TConexaoBanco* cn, const QString& tabela, const QString& campo)
{
  TConsulta q(cn);
  q.setSQL("SELECT FIRST 1 " + campo + " FROM " + tabela);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

} // namespace

TFrmAtualizaBD::TFrmAtualizaBD(QWidget* parent)
  : QWidget(parent), ui(std::make_unique<Ui::TFrmAtualizaBD>()), m_tabErro(new QStandardItemModel(0, 2, this))
{
  ui->setupUi(this);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);

  m_tabErro->setObjectName(QStringLiteral("TabErro"));
  m_tabErro->setHeaderData(0, Qt::Horizontal, QStringLiteral("Rotina"));
  m_tabErro->setHeaderData(1, Qt::Horizontal, QStringLiteral("Descrição do Erro"));
  ui->dbgTransacao->setModel(m_tabErro);
  ui->dbgTransacao->setColumnWidth(0, 248);
  ui->dbgTransacao->setColumnWidth(1, 449);
  QFont negrito = ui->dbgTransacao->horizontalHeader()->font();
  negrito.setBold(true);
  ui->dbgTransacao->horizontalHeader()->setFont(negrito);

  for (int i = 0; i < 2; ++i) {
    m_painel[i] = new QLabel(this);
    m_painel[i]->setObjectName(QStringLiteral("Painel%1").arg(i));
  }
  m_painel[0]->setFixedWidth(200);
  ui->StatusBar->addWidget(m_painel[0]);
  ui->StatusBar->addWidget(m_painel[1], 1);

  connect(ui->BtOk, &QPushButton::clicked, this, &TFrmAtualizaBD::BtOkClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TFrmAtualizaBD::BtCancelarClick);
  connect(ui->BtChavePedido, &QPushButton::clicked, this, &TFrmAtualizaBD::BtChavePedidoClick);

  FrmAtualizaBD = this;
  FormCreate();
}

TFrmAtualizaBD::~TFrmAtualizaBD()
{
  if (FrmAtualizaBD == this) FrmAtualizaBD = nullptr;
}

void TFrmAtualizaBD::setAoFinalizarPrograma(std::function<void()> finalizar) { finalizarPrograma() = std::move(finalizar); }

QAbstractItemModel* TFrmAtualizaBD::TabErro() const { return m_tabErro; }

QString TFrmAtualizaBD::textoPainel(int painel) const { return m_painel[painel == 0 ? 0 : 1]->text(); }

void TFrmAtualizaBD::FormCreate()
{
  // Placed over the client area of the main window, between its toolbar and panel.
  if (QWidget* menu = janelaPrincipal()) {
    const QWidget* barra = menu->findChild<QWidget*>(QStringLiteral("ToolBar1"));
    const QWidget* painel = menu->findChild<QWidget*>(QStringLiteral("Panel1"));
    const int larguraBarra = barra ? barra->width() : 0;
    const int alturaBarra = barra ? barra->height() : 0;
    const int alturaPainel = painel ? painel->height() : 0;
    const QRect cliente = menu->contentsRect();
    move((cliente.width() - larguraBarra) / 2 - (width() - larguraBarra) / 2,
         (cliente.height() - alturaBarra) / 2 - (height() - alturaBarra) / 2 - (alturaPainel + alturaBarra) / 2);
  }
  FExecutando = false;
  FAtualizacaoConcluida = false;
}

void TFrmAtualizaBD::showEvent(QShowEvent* evento)
{
  QWidget::showEvent(evento);
  if (evento->spontaneous()) return;
  TServicosJanelas::PAvisaExibicao(windowTitle());
  try {
    m_painel[1]->setText("Conectado ao banco: " + TConexao::get()->getCaminhoBanco());
  } catch (const EErro&) {
    m_painel[1]->clear();
  }
  PVerificaOutrasConexoes();
}

int TFrmAtualizaBD::FContaOutrasConexoes(TConexaoBanco* conexao, qint64 pidProprio)
{
  // The engine's own attachments (garbage collector, cache writer) carry the
  // system flag. This program's named connections are either served by the
  // embedded engine inside this very process (local, no protocol) or, through
  // a server, come from this process.
  try {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS A "
                            "WHERE A.MON$SYSTEM_FLAG = 0 AND A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                            "AND NOT (A.MON$REMOTE_PROTOCOL IS NULL AND COALESCE(A.MON$SERVER_PID, 0) = :PPIDLOCAL) "
                            "AND COALESCE(A.MON$REMOTE_PID, 0) <> :PPIDREMOTO"));
    q.ParamByName("PPIDLOCAL").setAsLargeInt(pidProprio);
    q.ParamByName("PPIDREMOTO").setAsLargeInt(pidProprio);
    q.Open();
    const int total = q.Fields(0).AsInteger();
    q.Close();
    return total;
  } catch (const EErro&) {
    return -1;
  }
}

void TFrmAtualizaBD::PVerificaOutrasConexoes()
{
  int outras = -1;
  try {
    outras = FContaOutrasConexoes(TConexao::get()->getConexao(), QCoreApplication::applicationPid());
  } catch (const EErro&) {
  }
  // When the count cannot be read the warning stays: better one warning too
  // many than a damaged database.
  ui->LabelMensagem->setVisible(outras != 0);
}

void TFrmAtualizaBD::PMostraProgresso(const QString& texto, int painel)
{
  if (!FrmAtualizaBD) return;
  FrmAtualizaBD->m_painel[painel == 0 ? 0 : 1]->setText(texto);
  FrmAtualizaBD->repaint();
  QCoreApplication::processEvents();
}

void TFrmAtualizaBD::PRegistraErro(const QString& rotina, const QString& descricao)
{
  const int linha = m_tabErro->rowCount();
  m_tabErro->insertRow(linha);
  m_tabErro->setData(m_tabErro->index(linha, 0), rotina.left(100));
  m_tabErro->setData(m_tabErro->index(linha, 1), descricao.left(100));
  // The new row shows at once.
  QCoreApplication::processEvents();
}

QStringList TFrmAtualizaBD::tabelasAuditoriaChaves(const QString& codigoModulo)
{
  QStringList r{"PEDIDOC", "PEDIDOI", "NFSAIDC", "NFSAIDI", "COMPLNFE", "COMPLNF", "NFEPEDI", "TRANSPNF", "NFENTRC",
                "NFENTRI", "PEDIDOIDEVOLUCAO", "ENCEFAT", "ENCERRA", "VENDPDV", "MVGERAL", "CONTSER", "DOCUREC",
                "MOVIREC", "DOCUPAG", "MOVIPAG", "PRODGRADE", "LOTES", "MVLOTES", "LOTEMOVBAIXA", "COMPLNFSE",
                "LOTENFSE", "COMPPROD", "CONVENCEFAT", "ORCCABE", "ORCITEM", "RESERVASC", "RESERVASI", "VARCOREL",
                "OPERADORA", "CONTRATOOPERADORACARTAOCREDITO", "REDUCOESZ", "REDUCAOZ", "REDUCAOZ_C", "REDUCAOZ_I",
                "OCCABEC", "OCITENS", "NFENTRIICMSST", "NFENTRILOTES", "NFECUPOM", "CREDITOS", "COMPLNFCE",
                "CARGATRIB", "MOVIBAN", "MOVIMEN", "COTACAOC", "COTACAOI", "CONTROLEENTREGA", "CONTROLEENTREGAROTA",
                "CONTROLEENTREGASERV", "CONTROLEENTREGACABEC"};
  r << "MVABAST" << "BOMBAS";
  if (codigoModulo == QLatin1String("ETG")) r << "ENTREGAC" << "ENTREGAI";
  return r;
}

bool TFrmAtualizaBD::FConfirmaIntegracaoOffline()
{
  try {
    TConexaoBanco* cn = TConexao::get()->getConexao();
    bool configurada = false;
    if (TFuncoesBD::FExisteCampo(cn, "PARAWEB", "CODEMPRESALOCAL"))
      configurada = !valorPrimeiraLinha(cn, "PARAWEB", "CODEMPRESALOCAL").trimmed().isEmpty();
    if (TFuncoesBD::FExisteCampo(cn, "INTEGMAQUINA", "MAQUINA"))
      configurada = !valorPrimeiraLinha(cn, "INTEGMAQUINA", "MAQUINA").trimmed().isEmpty() || configurada;
    if (!configurada) return true;
    return TMessageUtil::FConfirmacao(
      "Atenção!\r\rExiste integração offline configurada nesta base de dados. \rÉ obrigatória a atualização de todas "
      "as filiais/caixas com esta mesma versão do sistema.\r\rDeseja continuar?",
      true);
  } catch (const EErro&) {
    TMessageUtil::FAlerta("Atenção!\r\rExistem campos de integração offline com inconsistência nesta base de dados. "
                          "\rFavor entrar em contato com o suporte para verificar o problema.\r\rA atualização da "
                          "base de dados irá continuar.");
    return true;
  }
}

bool TFrmAtualizaBD::FValidaChavesPrimarias()
{
  try {
    TConexaoBanco* cn = TConexao::get()->getConexao();
    TConsulta q(cn);
    // An outer join, so that the engine starts from the table's constraints
    // instead of reading every index segment of the database for each table.
    q.setSQL(QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
                            "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                            "WHERE C.RDB$RELATION_NAME = :PNOMETABELA AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                            "AND S.RDB$INDEX_NAME IS NOT NULL ORDER BY S.RDB$FIELD_POSITION"));
    QStringList semChave;
    for (const QString& tabela : tabelasAuditoriaChaves(TSessao::get()->getCodigoModulo())) {
      if (!TFuncoesBD::FExisteTabela(cn, tabela)) continue;
      q.ParamByName("PNOMETABELA").setAsString(tabela);
      q.Open();
      if (q.IsEmpty()) semChave << tabela;
      q.Close();
    }
    if (!semChave.isEmpty())
      TMessageUtil::FAlerta("Existem tabelas que estão sem chaves primárias. Favor, contactar imediatamente o suporte "
                            "técnico.\rTabelas: " +
                            semChave.join(QStringLiteral(", ")) + ".");
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FAlerta("Houve um erro ao validar Chaves Primárias das tabelas!\rMotivo: " + e.mensagem());
    return false;
  }
}

void TFrmAtualizaBD::PAtualizaArquivosComplementares()
{
  // In one transaction of their own: a failure is rolled back and raised
  // again, and the run ends with its message.
  TArquivosComplementares::PAposAtualizacao(TConexao::get()->getConexao());
}

QString TFrmAtualizaBD::FNomeEmpresa()
{
  // The installation's registered company name: the session's, or before a
  // login the EMPRESA row.
  if (!TSessao::get()->getNomeEmpresa().isEmpty()) return TSessao::get()->getNomeEmpresa();
  try {
    TConexaoBanco* cn = TConexao::get()->getConexao();
    if (TFuncoesBD::FExisteCampo(cn, "EMPRESA", "EMPRESA")) return valorPrimeiraLinha(cn, "EMPRESA", "EMPRESA").trimmed();
  } catch (const EErro&) {
  }
  return {};
}

namespace {
// Enables a widget again when it goes out of scope, whatever happened.
struct TReabilita {
  QWidget* alvo;
  bool reabilitar;
  ~TReabilita()
  {
    if (alvo && reabilitar) alvo->setEnabled(true);
  }
};
// The main window out of the user's reach while a run goes on, enabled
// again when it goes out of scope, whatever happened. A window that lives
// inside the main window must itself stay enabled (its button, its status
// panels and the boxes it shows), so then everything around it is disabled
// instead: menus, toolbars and the other windows.
class TBloqueioPrincipal {
public:
  TBloqueioPrincipal(QWidget* principal, QWidget* janela)
  {
    if (!principal) return;
    if (!principal->isAncestorOf(janela)) {
      bloqueia(principal);
      return;
    }
    for (QWidget* w = janela; w != principal; w = w->parentWidget())
      for (QObject* o : w->parentWidget()->children())
        if (auto* irmao = qobject_cast<QWidget*>(o); irmao && irmao != w && !irmao->isWindow()) bloqueia(irmao);
  }
  ~TBloqueioPrincipal()
  {
    for (const QPointer<QWidget>& w : m_bloqueados)
      if (w) w->setEnabled(true);
  }
  TBloqueioPrincipal(const TBloqueioPrincipal&) = delete;
  TBloqueioPrincipal& operator=(const TBloqueioPrincipal&) = delete;

private:
  void bloqueia(QWidget* w)
  {
    if (!w->isEnabled()) return;
    w->setEnabled(false);
    m_bloqueados << w;
  }
  QList<QPointer<QWidget>> m_bloqueados;
};
} // namespace

void TFrmAtualizaBD::BtOkClick()
{
  const TBloqueioPrincipal principalBloqueado(janelaPrincipal(), this);

  bool chegouAoFim = false;
  try {
    if (!ui->BtOk->isEnabled() || !FConfirmaIntegracaoOffline()) return;
    ui->BtOk->setEnabled(false);
    FExecutando = true;
    const TReabilita botaoDeVolta{ui->BtOk, true};
    struct TFimExecucao {
      bool& executando;
      ~TFimExecucao() { executando = false; }
    } fimExecucao{FExecutando};

    TConexaoBanco* cn = TConexao::get()->getConexao();
    const auto progresso = [](const QString& texto, int painel) {
      if (FrmAtualizaBD) FrmAtualizaBD->PMostraProgresso(texto, painel);
    };
    const auto erro = [](const QString& rotina, const QString& descricao) {
      if (FrmAtualizaBD) FrmAtualizaBD->PRegistraErro(rotina, descricao);
    };

    // The engines work for a branch: until a login has logged one, the first
    // of "00" to "09" that exists.
    TSessao* sessao = TSessao::get();
    for (int i = 0; i <= 9 && !sessao->existeFilialLogada(); ++i)
      sessao->setFilialLogada(QStringLiteral("%1").arg(i, 2, 10, QChar('0')));

    // Both lists under one lock, refused while another workstation updates.
    PAtualizaBancoCompleto(cn, kModuloIntegracaoOffline, progresso, erro, FNomeEmpresa());
    PAtualizaArquivosComplementares();

    FAtualizacaoConcluida = true;
    PVerificaChavesPedido();
    if (FValidaChavesPrimarias()) {
      m_painel[0]->setText(QStringLiteral("Fim das atualizações"));
      m_painel[1]->clear();
      QCoreApplication::processEvents();
      FExecutando = false;
      TMessageUtil::FInformacao(QStringLiteral("Fim das atualizações"));
      chegouAoFim = true;
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  } catch (const std::exception& e) {
    TMessageUtil::FErro(QString::fromUtf8(e.what()));
    return;
  }
  // Without error rows the window closes, which ends the program.
  if (chegouAoFim && m_tabErro->rowCount() == 0) close();
}

void TFrmAtualizaBD::PRegistraErroNaJanela(const QString& funcao, const QString& descricao)
{
  if (FrmAtualizaBD) FrmAtualizaBD->PRegistraErro(funcao, descricao);
}

void TFrmAtualizaBD::PAtualizaChavePedido(TConexaoBanco* conexao, bool integracaoOffline,
                                          std::function<void(const QString&, const QString&)> aoErro,
                                          std::function<void(const QString&, int)> aoProgresso)
{
  const auto progresso = [&](const QString& texto, int painel) {
    if (aoProgresso) aoProgresso(texto, painel);
  };
  TAtualizacaoBaseDados motor(conexao, aoProgresso, aoErro, integracaoOffline);
  progresso(QStringLiteral("Script 16.08"), 0);
  try {
    progresso(QStringLiteral("Atualizando chave da PedidoC e PedidoI"), 1);
    motor.PCriaQueryTrabalho();
    PAtualizaChavePedidoComSequencia(motor);
    progresso(QStringLiteral("Fim da Atualização"), 0);
  } catch (const EErro& e) {
    PRegistraErroNaJanela(QStringLiteral("PAtualizaChavePedidoComSequencia"),
                          QStringLiteral("Ocorreu problemas na atualização\r\nExceção: ") + e.mensagem());
  }
  motor.PLiberaQueryTrabalho();
}

void TFrmAtualizaBD::PVerificaChavesPedido()
{
  bool faltando = false;
  try {
    TConexaoBanco* cn = TConexao::get()->getConexao();
    faltando = !FPossuiChavePrimaria(cn, QStringLiteral("PEDIDOC")) || !FPossuiChavePrimaria(cn, QStringLiteral("PEDIDOI"));
  } catch (const EErro& e) {
    PRegistraErro(QStringLiteral("FPossuiChavePrimaria"), e.mensagem());
  }
  ui->BtChavePedido->setVisible(faltando);
}

void TFrmAtualizaBD::BtChavePedidoClick()
{
  if (FExecutando) return;
  FExecutando = true;
  ui->BtChavePedido->setEnabled(false);
  const auto progresso = [](const QString& texto, int painel) {
    if (FrmAtualizaBD) FrmAtualizaBD->PMostraProgresso(texto, painel);
  };
  const auto erro = [](const QString& rotina, const QString& descricao) {
    if (FrmAtualizaBD) FrmAtualizaBD->PRegistraErro(rotina, descricao);
  };
  PAtualizaChavePedido(TConexao::get()->getConexao(), kModuloIntegracaoOffline, erro, progresso);
  ui->BtChavePedido->setEnabled(true);
  FExecutando = false;
  PVerificaChavesPedido();
}

void TFrmAtualizaBD::BtCancelarClick()
{
  if (FExecutando) {
    TMessageUtil::FAlerta(QStringLiteral("O Processo de atualização está em execução e não poderá ser finalizado."));
    return;
  }
  // The main window's shared datasets read the database as it is now.
  if (QWidget* menu = janelaPrincipal())
    if (menu->metaObject()->indexOfMethod("PReabreConjuntosAbertos()") >= 0)
      QMetaObject::invokeMethod(menu, "PReabreConjuntosAbertos", Qt::DirectConnection);
  close();
}

void TFrmAtualizaBD::closeEvent(QCloseEvent* evento)
{
  // The engines report into this window: it cannot go while a run is on.
  if (FExecutando) {
    evento->ignore();
    TMessageUtil::FAlerta(QStringLiteral("O Processo de atualização está em execução e não poderá ser finalizado."));
    return;
  }
  evento->accept();
  if (FrmAtualizaBD == this) FrmAtualizaBD = nullptr;
  if (FAtualizacaoConcluida) {
    // Every other window of the main window goes first, the last opened first.
    if (QWidget* menu = janelaPrincipal()) {
      const QList<QMdiSubWindow*> janelas = menu->findChildren<QMdiSubWindow*>();
      for (auto it = janelas.crbegin(); it != janelas.crend(); ++it)
        if (!(*it)->isAncestorOf(this)) (*it)->deleteLater();
    }
    TMessageUtil::FAlerta(QStringLiteral("O sistema será finalizado para que as alterações façam efeito."));
    finalizarPrograma()();
  }
}
