/*
 * Shows the leaves of the menu bar as rows with check marks, loads the stored choices of one user
 * and module, and writes the differences back when the dialog closes. The row number ties a list
 * entry to its m_folhas entry, and both loading and saving rely on that. Accept and reject both
 * end in done, which calls grava before letting the dialog close; an error there keeps it open.
 * m_gravado prevents a second write, and m_reconstruir tells the caller whether the menu has to be
 * rebuilt.
 */
#include "shell/favoritos/UFrmConfiguraMeuMenu.h"
#include "ui_UFrmConfiguraMeuMenu.h"
#include "shell/favoritos/UMeuMenu.h"
#include "shell/principal/UItemMenu.h"

#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/mensagens/UMessageUtil.h"

#include <QAction>
#include <QListWidget>
#include <QMenuBar>

TfrmConfiguraMeuMenu::TfrmConfiguraMeuMenu(const QString& usuario, const QString& sistema, QMenuBar* menu,
                                           TConexaoBanco* conexao, QWidget* pai)
  : QDialog(pai), ui(std::make_unique<Ui::TfrmConfiguraMeuMenu>()), m_usuario(usuario), m_sistema(sistema),
    m_menu(menu), m_conexao(conexao)
{
  ui->setupUi(this);
  setObjectName(QStringLiteral("frmConfiguraMeuMenu"));
  connect(ui->BtDesmarcar, &QPushButton::clicked, this, &TfrmConfiguraMeuMenu::DesmarcarTodasClick);
  connect(ui->BtCancelar, &QPushButton::clicked, this, &TfrmConfiguraMeuMenu::BtCancelarClick);
  connect(ui->BtOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui->BtSair, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui->ChkOrdenarMenus, &QCheckBox::clicked, this, &TfrmConfiguraMeuMenu::OrdenarMenusClick);
  // Row i of the list and entry i of m_folhas describe the same leaf, so the list must not be
  // sorted or filtered on its own. The row shows the whole path, while the table later receives
  // the bare caption.
  for (const TFolhaMenu& f : FListaFolhasMenu(m_menu)) {
    m_folhas.append({f.item->objectName(), FLegendaSemAtalho(f.item)});
    ui->OpcaoMenu->addItem(f.caminho);
  }
  PCarregaOpcoes();
}

TfrmConfiguraMeuMenu::~TfrmConfiguraMeuMenu() = default;

QListWidget* TfrmConfiguraMeuMenu::OpcaoMenu() const { return ui->OpcaoMenu; }

void TfrmConfiguraMeuMenu::PCarregaOpcoes()
{
  m_carregando = true;
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("Select OpcaoMenu From MeuMenu Where Usuario = :PUsuario And SistemaC = :PSistema"));
  // User and module are cut to ten characters and put in capitals exactly as grava stores them; a
  // change here has to be made there too.
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(m_usuario.left(10).toUpper());
  q.ParamByName(QStringLiteral("PSistema")).setAsString(m_sistema.left(10).toUpper());
  q.Open();
  QStringList gravados;
  for (q.First(); !q.Eof(); q.Next()) gravados << q.FieldByName(QStringLiteral("OPCAOMENU")).AsString().trimmed();
  // Items are matched by the first eight characters of their object name in capitals: an item
  // named "RelVendas1" is ticked when a row holds "RELVENDA".
  for (int i = 0; i < m_folhas.size(); ++i)
    ui->OpcaoMenu->item(i)->setCheckState(gravados.contains(m_folhas[i].first.left(8).toUpper()) ? Qt::Checked
                                                                                                 : Qt::Unchecked);
  TConsulta u(m_conexao);
  u.setSQL(QStringLiteral("Select OrdenaMenu From CadUsua              Where Usuario = :Usuario                    "));
  u.ParamByName(QStringLiteral("Usuario")).setAsString(m_usuario);
  u.Open();
  // A user without a CadUsua row, or with any value other than "S", gets an unticked box.
  ui->ChkOrdenarMenus->setChecked(!u.IsEmpty() &&
                                  u.FieldByName(QStringLiteral("ORDENAMENU")).AsString().trimmed() == QLatin1String("S"));
  m_carregando = false;
}

void TfrmConfiguraMeuMenu::DesmarcarTodasClick()
{
  for (int i = 0; i < ui->OpcaoMenu->count(); ++i) ui->OpcaoMenu->item(i)->setCheckState(Qt::Unchecked);
}

// Drops the unsaved ticks by loading the stored state again; the window stays open.
void TfrmConfiguraMeuMenu::BtCancelarClick() { PCarregaOpcoes(); }

void TfrmConfiguraMeuMenu::OrdenarMenusClick(bool marcado)
{
  if (marcado && !m_carregando)
    TMessageUtil::FInformacao(
      QStringLiteral("Somente a partir do próximo acesso ao sistema os menus serão organizados."));
}

// Saves first and closes afterwards. m_gravado is set once grava returns without an error, which
// includes the case where the user declined to save.
void TfrmConfiguraMeuMenu::done(int resultado)
{
  if (!m_gravado) {
    try {
      grava(resultado == QDialog::Accepted);
    } catch (const std::exception& e) {
      // Nothing was kept; the window stays open for another try.
      const auto* erro = dynamic_cast<const EErro*>(&e);
      TMessageUtil::FErro(erro ? erro->mensagem() : QString::fromUtf8(e.what()));
      return;
    }
    m_gravado = true;
  }
  QDialog::done(resultado);
}

void TfrmConfiguraMeuMenu::grava(bool ok)
{
  TConexaoBanco* c = m_conexao;
  // Work already pending on this connection is committed first, so a later cancel undoes nothing
  // but the statements below.
  if (c->emTransacao()) c->confirmar();
  PIniciaTransacaoConexao(c, 1);
  try {
    // Follows the favourites alone; a changed ordering box does not set it, so that change by
    // itself never leads to the question below.
    bool mudou = false;
    for (int i = 0; i < m_folhas.size(); ++i) {
      const QString nome = m_folhas[i].first.toUpper();
      TConsulta existe(c);
      existe.setSQL(QStringLiteral("Select Count(*) As Quant From MeuMenu Where Usuario = :PUsuario And SistemaC = "
                                   ":PSistema And OpcaoMenu = :POpcaoMenu"));
      existe.ParamByName(QStringLiteral("PUsuario")).setAsString(m_usuario.left(10).toUpper());
      existe.ParamByName(QStringLiteral("PSistema")).setAsString(m_sistema.left(10).toUpper());
      existe.ParamByName(QStringLiteral("POpcaoMenu")).setAsString(nome.left(8));
      existe.Open();
      const bool temLinha = existe.FieldByName(QStringLiteral("QUANT")).AsInteger() > 0;
      const bool marcado = ui->OpcaoMenu->item(i)->checkState() == Qt::Checked;
      // Tick and row already agree, so nothing is written. A ticked item without a row is
      // inserted, and an unticked one with a row is deleted.
      if (marcado == temLinha) continue;
      TConsulta g(c);
      if (marcado) {
        g.setSQL(QStringLiteral("Insert Into MeuMenu (Usuario, SistemaC, OpcaoMenu, Extenso) Values (:PUsuario, "
                                ":PSistema, :POpcaoMenu, :PExtenso)"));
        g.ParamByName(QStringLiteral("PExtenso")).setAsString(m_folhas[i].second);
      } else {
        g.setSQL(QStringLiteral("Delete From MeuMenu Where Usuario = :PUsuario And SistemaC = :PSistema And "
                                "OpcaoMenu = :POpcaoMenu"));
      }
      g.ParamByName(QStringLiteral("PUsuario")).setAsString(m_usuario.left(10).toUpper());
      g.ParamByName(QStringLiteral("PSistema")).setAsString(m_sistema.left(10).toUpper());
      g.ParamByName(QStringLiteral("POpcaoMenu")).setAsString(nome.left(8));
      g.ExecSQL();
      mudou = true;
    }
    TConsulta u(c);
    // Written on every save, changed or not, and inside the same transaction, so a refusal below
    // takes it back together with the favourites.
    u.setSQL(QStringLiteral("Update CadUsua Set OrdenaMenu = :OrdenaMenu Where Usuario = :Usuario                    "));
    u.ParamByName(QStringLiteral("OrdenaMenu"))
      .setAsString(ui->ChkOrdenarMenus->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    u.ParamByName(QStringLiteral("Usuario")).setAsString(m_usuario);
    u.ExecSQL();

    // The statements have already run, and the transaction stays open while the question is on
    // screen. Closing without Ok after one tick was changed asks; "no" rolls back and sets
    // m_reconstruir to false, so the caller leaves the menu alone.
    if (!ok && mudou && !TMessageUtil::FConfirmacao(QStringLiteral("Deseja salvar as alterações?"))) {
      PCancelaTransacaoConexao(c, 1);
      m_reconstruir = false;
      return;
    }
    // Without changed favourites the ordering choice is kept at once.
    PConfirmaTransacaoConexao(c, 1);
  } catch (...) {
    // After the rollback the error travels on to done, which shows it and keeps the window open.
    PCancelaTransacaoConexao(c, 1);
    throw;
  }
}
