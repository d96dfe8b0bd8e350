/*
 * Runs the manufacturer form on top of TFrmCadastro, which receives the table, key, messages and
 * grid layout from configuracao() and calls back through the overrides here. TFabricanteBO decides
 * on the CNPJ and on deletion; the form shows the refusal and places the focus. In an alteration
 * with no row chosen, F5 sets m_pesquisaCnpj, and the next FValidaCnpj then looks the CNPJ up
 * instead of merely checking it. Leaving alteration, finding a row or coming back from another
 * window ends that search.
 */
#include "registers/fabricantes/UFCdFabri.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/fabricantes/UFabricanteBO.h"
#include "registers/master/UTabelaCadastro.h"
#include "ui_UFCdFabri.h"
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// Tells a blank CNPJ by its lack of digits, so text holding just the separators ". / -" counts as
// blank, as does empty text.
bool semDigitos(const QString& texto)
{
  for (const QChar c : texto)
    if (c.isDigit()) return false;
  return true;
}
} // namespace

// Static because its result is an argument of the base constructor, which runs before this
// object's own members exist.
TConfigCadastro TFCdFabri::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("FCdFabri");
  c.legenda = QStringLiteral("Cadastro de Fabricantes");
  c.tabela = QStringLiteral("CADFABR");
  c.camposChave = {QStringLiteral("CODFABRIC")};
  c.ordemPesquisa = {QStringLiteral("DESCRICAO")};
  c.larguraChave = TFabricanteBO::kLarguraCodigo;
  c.chaveNumerica = true;
  c.primeiroCodigo = QStringLiteral("00001");
  c.tabelaIntegracao = QStringLiteral("CadFabr");
  c.chaveVideo = QStringLiteral("CADFABRI");
  c.msgTabelaVazia = msgfabricante::kTabelaVazia;
  c.msgChaveBranco = msgfabricante::kCodigoBranco;
  c.msgChaveInvalida = msgfabricante::kCodigoInvalido;
  c.msgChaveNaoCadastrada = msgfabricante::kCodigoNaoCadastrado;
  c.msgChaveJaCadastrada = msgfabricante::kCodigoJaCadastrado;
  c.msgDescricaoBranco = msgfabricante::kDescricaoBranco;
  c.msgConfirmaExclusao = msgfabricante::kConfirmaExclusao;
  c.gradeExclui = false;
  c.nomeGrade = QStringLiteral("GridFabricante");
  c.gradeHabilitaOk = false;  // only Voltar leaves the open grid
  c.colunasGrade = {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 250},
                    {QStringLiteral("CODFABRIC"), QStringLiteral("Código"), 60}};
  c.nomeMotorLista = QStringLiteral("PFCdFabri");
  c.tituloLista = QStringLiteral("Relatorio De Fabricantes");
  c.cabecalhoLista = QStringLiteral("Codigo,000;Descricao,030");
  c.larguraLista = 77;
  c.linhaLista = {{QStringLiteral("CODFABRIC"), 0}, {QStringLiteral("DESCRICAO"), 30}};
  return c;
}

TFCdFabri::TFCdFabri(QWidget* pai) : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TFCdFabriCampos>())
{
  // The field widgets exist only after setupUi, and PInicializa comes last, once key, CNPJ and
  // description are registered with the base.
  ui->setupUi(painelCampos());
  setCampoChave(ui->CodFabric);
  // Ok checks the key, the CNPJ and the description, in this order.
  adicionaCampo({QStringLiteral("CGCCPF"), ui->CGCCPF, true, true, [this] { return FValidaCnpj(); },
                 [this] { return QVariant(semDigitos(ui->CGCCPF->text()) ? QString() : ui->CGCCPF->text().trimmed()); }});
  setCampoDescricao(ui->Descricao, QStringLiteral("DESCRICAO"));
  PInicializa();
}

// Defined here because the unique_ptr needs the complete Ui type, which the header only declares.
TFCdFabri::~TFCdFabri() = default;

void TFCdFabri::PExecutaOpcao()
{
  TFrmCadastro::PExecutaOpcao();
  if (Opcao() == u"I") {
    campoChave()->setEnabled(false);
    TMessageUtil::PFoco(ui->CGCCPF);
  } else if (Opcao() == u"A" && !RegistroSelecionado()) {
    ui->CGCCPF->setEnabled(true);
  } else if (Opcao() == u"A" && ui->Descricao->isEnabled()) {
    TMessageUtil::PFoco(ui->Descricao);
  }
  // In "A" the switch survives, since F5 sets it there; FValidaCnpj clears it itself once it has
  // found a row.
  if (Opcao() != u"A") m_pesquisaCnpj = false;
}

bool TFCdFabri::FTeclaF5()
{
  if (Opcao() == u"A" && campoChave()->isEnabled()) {
    m_pesquisaCnpj = true;
    return true;
  }
  return TFrmCadastro::FTeclaF5();
}

bool TFCdFabri::FTabelaVaziaRecusada(TOperacaoCadastro operacao)
{
  if (operacao != TOperacaoCadastro::Anterior) return TFrmCadastro::FTabelaVaziaRecusada(operacao);
  tabela()->Refresh();
  if (!tabela()->IsEmpty()) return false;
  TMessageUtil::FAlerta(msgfabricante::kTabelaVaziaAnterior);
  return true;
}

bool TFCdFabri::FValidaChave()
{
  const bool semLinha = Opcao() == u"A" && campoChave()->isEnabled() && !ui->Descricao->isEnabled();
  if (!semLinha) return TFrmCadastro::FValidaChave();
  // While the field is disabled FValidaCnpj passes at once, so the base can check the code without
  // a half-typed CNPJ getting in the way.
  ui->CGCCPF->setEnabled(false);
  const bool passou = TFrmCadastro::FValidaChave();
  if (campoChave()->isEnabled()) ui->CGCCPF->setEnabled(true);  // no row found: the CNPJ stays open
  else if (ui->Descricao->isEnabled()) TMessageUtil::PFoco(ui->Descricao);
  return passou;
}

void TFCdFabri::showEvent(QShowEvent* evento)
{
  TFrmCadastro::showEvent(evento);
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // A show outside an MDI area leaves m_ligadoMdi false, so a later show tries again; once it is
  // true, repeated shows do not connect twice.
  if (m_ligadoMdi || !sub || !sub->mdiArea()) return;
  m_ligadoMdi = true;
  m_ultimaAtiva = sub;
  connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* ativa) {
    // None: the main window itself lost the focus (a message box), not a change of window.
    if (!ativa) return;
    // Form, other window, form gives true on the last step. Form, none, form gives false, because
    // the null activation returned before changing m_ultimaAtiva.
    const bool voltou = ativa == sub && m_ultimaAtiva != sub;
    m_ultimaAtiva = ativa;
    if (voltou) PRepousoAoVoltar();
  });
}

void TFCdFabri::PRepousoAoVoltar()
{
  m_pesquisaCnpj = false;
  if (grade()->isVisible()) {
    BtVoltarClick();
    return;
  }
  PCamposLimpa();
  PCamposNaoEnabled();
  HabilitaOpcao();
}

bool TFCdFabri::FValidaCnpj()
{
  QLineEdit* e = ui->CGCCPF;
  if (!e->isEnabled()) return true;
  TFabricanteBO bo(conexao());
  const TResultadoCnpj r = bo.FValidaCnpj(e->text(), Opcao());
  if (!r.mensagem.isEmpty()) {
    if (r.caixaAtencao) TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"), r.mensagem);
    else TMessageUtil::FAlerta(r.mensagem);
    // An incomplete CNPJ stays in the field to be finished; one with wrong check digits is
    // cleared.
    if (r.limpar) e->clear();
    TMessageUtil::PFoco(e);
    return false;
  }
  if (!m_pesquisaCnpj) return true;
  // The CNPJ search: the manufacturer that has it is altered at once.
  const auto achado = semDigitos(e->text()) ? nullptr : bo.FBuscaPorCnpj(e->text().trimmed());
  if (!achado) {
    TMessageUtil::FAlerta(msgfabricante::kCnpjNaoEncontrado);
    e->clear();
    TMessageUtil::PFoco(e);
    return false;
  }
  tabela()->setOrdem({});
  tabela()->Refresh();
  tabela()->Locate(QVariantList{achado->CODFABRIC});
  // Set before PExecutaOpcao, which would otherwise take the alteration as having no row yet and
  // open the CNPJ for searching.
  setRegistroSelecionado(true);
  PMostraDados();
  setOpcao(QStringLiteral("A"));
  PExecutaOpcao();
  m_pesquisaCnpj = false;
  // False although the row was found: the form has just switched to editing that row, so the check
  // that led here must not go on as if its fields were ready.
  return false;
}

QString TFCdFabri::FMotivoEmUso()
{
  return TFabricanteBO(tabela()->conexao()).FMotivoNaoExcluir(tabela()->texto(QStringLiteral("CODFABRIC")));
}

bool TFCdFabri::eventFilter(QObject* alvo, QEvent* evento)
{
  // Each opening of the grid starts a new type-ahead text.
  if (alvo == grade() && evento->type() == QEvent::Show) m_textoGrade.clear();
  if (alvo == grade() && evento->type() == QEvent::KeyPress) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
      m_textoGrade.clear();
      return TFrmCadastro::eventFilter(alvo, evento);
    default:
      break;
    }
    const QString texto = tecla->text();
    if (!texto.isEmpty() && texto[0].isPrint() && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      m_textoGrade += texto.toUpper();
      bool achou = false;
      // Each key lengthens the text and searches again from the first row: "a" then "b" looks for
      // "A", then "AB". The comparison is case-sensitive against the upper-cased text.
      for (tabela()->First(); tabela()->RecNo() >= 0;) {
        if (tabela()->texto(QStringLiteral("DESCRICAO")).startsWith(m_textoGrade)) {
          achou = true;
          break;
        }
        if (!tabela()->Next()) break;
      }
      if (!achou) {
        // With no match the typed text is dropped, so the next key begins a new search.
        tabela()->First();
        m_textoGrade.clear();
      }
      grade()->setRegistroAtual(tabela()->RecNo());
      return true;
    }
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}
