/*
 * Builds a window that browses, inserts, changes and deletes rows of CIDADES, on top of a register
 * base class that owns the table, the grid and the current operation. The constructor creates the
 * fields, registers them with their checks, and puts its own slots in place of the base ones for
 * Ok, search and list. Ok acts on Opcao(): data go from the fields or the current row into a
 * TCidade, through TCidadeBO to the database, and the table is then refreshed and positioned
 * again. The search panel and the import button follow the grid's visibility, so
 * sincronizaPesquisa has to run after whatever opens or closes the grid. Failures arrive as EErro
 * exceptions and end as messages, mostly through mostraErro.
 */
#include "registers/lugares/UCadCid.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UTraducaoErro.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "registers/lugares/UCidadeBO.h"
#include "registers/lugares/UEdicaoMaiuscula.h"
#include "registers/lugares/UFPesqMunicipio.h"
#include "registers/lugares/UMunicipios.h"
#include "registers/master/UTabelaCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString ccd_perguntaOrdem = QStringLiteral(
  "Deseja emitir relatório em ordem alfabética?\rRespondendo \"Não\" o mesmo saíra em ordem de código.");

// An empty pattern installs no validator. A pattern has to match the whole text: "[0-9]*" takes ""
// and "00123" but stops "12a" at the letter. The validator filters typing only; text put in by
// setText is still cut to the maximum length but is not matched against the pattern.
QLineEdit* ccd_edit(QWidget* pai, const char* nome, int largura, const QString& aceita, bool maiusculas)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setMaxLength(largura);
  if (!aceita.isEmpty()) e->setValidator(new QRegularExpressionValidator(QRegularExpression(aceita), e));
  if (maiusculas) PEdicaoMaiuscula(e);
  return e;
}

TNumEdit* ccd_aliquota(QWidget* pai, const char* nome)
{
  auto* n = new TNumEdit(pai);
  n->setObjectName(QString::fromLatin1(nome));
  n->setDecimals(2);
  return n;
}

QPushButton* ccd_botao(QWidget* pai, const char* nome, const QString& texto)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  // A push button inside a QDialog is auto-default unless told otherwise, and Enter could then
  // click it. Here Enter belongs to FTeclaEnter.
  b->setAutoDefault(false);
  return b;
}

} // namespace

// Static, because the constructor passes the result to the base class before this object's own
// part exists.
TConfigCadastro TCadCid::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadCid");
  c.legenda = QStringLiteral("Cadastro de Cidades");
  c.tabela = QStringLiteral("CIDADES");
  c.camposChave = {QStringLiteral("CODCIDADE")};
  c.ordemPesquisa = {QStringLiteral("CIDADE")};
  c.campoPesquisa = QStringLiteral("CIDADE");
  // The same constant limits the code field created in the constructor, so the two widths stay
  // equal.
  c.larguraChave = TCidadeBO::kLarguraCodigo;
  c.chaveNumerica = true;
  c.primeiroCodigo = QStringLiteral("00001");
  c.tabelaIntegracao = TCidadeBO::kTabelaIntegracao;
  c.chaveVideo = QStringLiteral("CIDADES");
  c.msgTabelaVazia = QStringLiteral("Não existe nenhuma cidade cadastrada.");
  c.msgChaveBranco = msgcidade::kCodigoBranco;
  c.msgChaveNaoCadastrada = msgcidade::kCodigoNaoCadastrado;
  c.msgChaveJaCadastrada = msgcidade::kCodigoJaCadastrado;
  c.msgDescricaoBranco = msgcidade::kNomeBranco;
  c.msgConfirmaExclusao = msgcidade::kConfirmaExclusao;
  c.gradeExclui = false;
  c.nomeGrade = QStringLiteral("GridCidades");
  c.gradeHabilitaOk = false;  // only Voltar leaves the open grid
  c.colunasGrade = {{QStringLiteral("CIDADE"), QStringLiteral("Nome"), 250},
                    {QStringLiteral("CODCIDADE"), QStringLiteral("Código"), 60},
                    {QStringLiteral("ESTADO"), QStringLiteral("Estado"), 45}};
  c.nomeMotorLista = QStringLiteral("PFCadCid");
  c.tituloLista = QStringLiteral("Relatorio Cidades");
  // Each entry is a heading and its column. PGeraImpressao prints the values at 0, 28 and 71, so a
  // heading moved here has to be moved there too. "Estado" fills columns 69 to 74, which leaves
  // the two-letter state at 71 and 72 in its middle.
  c.cabecalhoLista = QStringLiteral("Codigo,000;Cidade,028;Estado,069");
  c.larguraLista = 77;
  return c;
}

TCadCid::TCadCid(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  try {
    // The logged branch's NFS-e settings decide it once, when the window is created.
    const TSessao* sessao = TSessao::get();
    // Without a logged branch the company in EmpresaAtual is used. m_siafi has to be settled
    // before the fields are built, because the label and the registration of CODSIAFI below both
    // read it.
    const QString empresa = sessao->existeFilialLogada() ? sessao->getFilialLogada()->GetCodempresa() : EmpresaAtual;
    m_siafi = TCidadeBO(tabela()->conexao()).FSiafiEditavel(empresa);
  } catch (const EErro&) {
    m_siafi = false;  // no NFS-e settings to read: the code stays closed
  }

  auto* form = new QFormLayout(painelCampos());
  m_codigo = ccd_edit(painelCampos(), "CodCidade", TCidadeBO::kLarguraCodigo, QStringLiteral("[0-9]*"), false);
  form->addRow(QStringLiteral("Código"), m_codigo);
  // The pattern refuses digits: "SANTOS" can be typed, while "SETOR 3" stops before the 3.
  m_cidade = ccd_edit(painelCampos(), "Cidade", 30, QStringLiteral("[^0-9]*"), true);
  form->addRow(QStringLiteral("Cidade"), m_cidade);
  m_estado = ccd_edit(painelCampos(), "Estado", 2, {}, true);
  form->addRow(QStringLiteral("Estado"), m_estado);
  auto* linhaMun = new QHBoxLayout;
  m_codMun = ccd_edit(painelCampos(), "CodMun", 7, QStringLiteral("[0-9]*"), false);
  m_btnBusca = ccd_botao(painelCampos(), "btnBuscaMunicipio", QStringLiteral("&Busca"));
  m_btnBusca->setToolTip(QStringLiteral("Localiza o Código do Município"));
  // Starts closed; PCamposEnabled and PCamposNaoEnabled switch it together with the fields.
  m_btnBusca->setEnabled(false);
  linhaMun->addWidget(m_codMun);
  linhaMun->addWidget(m_btnBusca);
  form->addRow(QStringLiteral("Cod. Mun."), linhaMun);
  m_codSiafi = ccd_edit(painelCampos(), "CodSIAFI", 10, QStringLiteral("[0-9]*"), false);
  m_rotuloSiafi = new QLabel(QStringLiteral("Cod. SIAFI"), painelCampos());
  form->addRow(m_rotuloSiafi, m_codSiafi);
  m_aliqServico = ccd_aliquota(painelCampos(), "edtAliqIRRFServc");
  form->addRow(QStringLiteral("Alíquota IRRF Serviço"), m_aliqServico);
  m_aliqProduto = ccd_aliquota(painelCampos(), "edtAliqIRRFProd");
  form->addRow(QStringLiteral("Alíquota IRRF Produto"), m_aliqProduto);
  m_btnImporta = ccd_botao(painelCampos(), "btnImporta", QStringLiteral("Imp. &Município"));
  form->addRow(m_btnImporta);
  m_rotuloSiafi->setEnabled(m_siafi);

  // The search panel over the grid.
  auto* principal = qobject_cast<QVBoxLayout*>(layout());
  m_pnPesq = new QWidget(this);
  m_pnPesq->setObjectName(QStringLiteral("PnPesq"));
  auto* pesq = new QHBoxLayout(m_pnPesq);
  pesq->setContentsMargins(0, 0, 0, 0);
  pesq->addWidget(new QLabel(QStringLiteral("Informe sua pesquisa:"), m_pnPesq));
  m_edtPesquisa = ccd_edit(m_pnPesq, "EdtPesquisa", 30, {}, true);
  pesq->addWidget(m_edtPesquisa, 1);
  auto* localizar = ccd_botao(m_pnPesq, "BtLocalizar", QStringLiteral("&Localizar"));
  pesq->addWidget(localizar);
  m_pnPesq->hide();
  // Needs the base window's layout to be a QVBoxLayout, as qobject_cast gives null for another
  // kind. Index 0 is the top; the import box is inserted later at the same index and therefore
  // sits above this panel.
  principal->insertWidget(0, m_pnPesq);

  // The import box.
  m_grAbrir = new QGroupBox(QStringLiteral("Informe o Caminho do Arquivo Para Importação"), this);
  m_grAbrir->setObjectName(QStringLiteral("grAbrir"));
  auto* imp = new QVBoxLayout(m_grAbrir);
  auto* linhaArq = new QHBoxLayout;
  linhaArq->addWidget(new QLabel(QStringLiteral("Abrir:"), m_grAbrir));
  // 32767 is QLineEdit's own default limit, so the path gets no tighter one.
  m_edtEndereco = ccd_edit(m_grAbrir, "edtEndereco", 32767, {}, false);
  linhaArq->addWidget(m_edtEndereco, 1);
  m_btnAbrir = ccd_botao(m_grAbrir, "btnAbrir", QStringLiteral("..."));
  linhaArq->addWidget(m_btnAbrir);
  imp->addLayout(linhaArq);
  m_barra = new QProgressBar(m_grAbrir);
  m_barra->setObjectName(QStringLiteral("Barra"));
  m_barra->setValue(0);
  imp->addWidget(m_barra);
  auto* linhaBotoes = new QHBoxLayout;
  linhaBotoes->addStretch();
  m_btnConfImporta = ccd_botao(m_grAbrir, "btnConfImporta", QStringLiteral("&Importar"));
  m_btnConfImporta->setEnabled(false);
  m_btnCancImporta = ccd_botao(m_grAbrir, "btnCancImporta", QStringLiteral("&Cancelar"));
  linhaBotoes->addWidget(m_btnConfImporta);
  linhaBotoes->addWidget(m_btnCancImporta);
  imp->addLayout(linhaBotoes);
  m_grAbrir->hide();
  principal->insertWidget(0, m_grAbrir);

  setCampoChave(m_codigo);
  setCampoDescricao(m_cidade, QStringLiteral("CIDADE"));
  // The lambda gives the base class this register's own check for the field. The check returns
  // true to accept the content; on false it has already shown the message and moved the focus.
  adicionaCampo({QStringLiteral("ESTADO"), m_estado, true, true, [this] { return EstadoExit2(); }, {}, {}});
  adicionaCampo({QStringLiteral("CODMUNICIPIO"), m_codMun, true, true, [this] { return CodMunExit2(); }, {}, {}});
  // Both flags follow m_siafi, so a branch without the setting gets the field registered but with
  // the flags off. It has no check of its own.
  adicionaCampo({QStringLiteral("CODSIAFI"), m_codSiafi, m_siafi, m_siafi, {}, {}, {}});
  // Both rates share one check, which looks at the two fields each time it runs.
  adicionaCampo({QStringLiteral("ALIQIRRF"), m_aliqServico, true, true, [this] { return validaAliquotas(); }, {}, {}});
  adicionaCampo({QStringLiteral("ALIQIRRFPROD"), m_aliqProduto, true, true, [this] { return validaAliquotas(); }, {}, {}});

  // Ok, the search and the list have this register's own steps.
  disconnect(BtOk(), &QPushButton::clicked, this, &TFrmCadastro::BtOkClick);
  // Qt calls every connected slot, so the base connection has to go first; otherwise one click
  // would run both versions of Ok.
  connect(BtOk(), &QPushButton::clicked, this, &TCadCid::BtOkCidadeClick);
  disconnect(BtPesq(), &QPushButton::clicked, this, &TFrmCadastro::BtPesqClick);
  // BtPesqCidadeClick calls the base slot itself, as BtListaCidadeClick does for the list. With
  // the base connection still in place, one click would run the base step twice.
  connect(BtPesq(), &QPushButton::clicked, this, &TCadCid::BtPesqCidadeClick);
  disconnect(BtLista(), &QPushButton::clicked, this, &TFrmCadastro::BtListaClick);
  connect(BtLista(), &QPushButton::clicked, this, &TCadCid::BtListaCidadeClick);
  // Voltar and Cancelar keep their base connections. Qt runs slots in the order they were
  // connected, so this one sees the grid as the earlier slots left it.
  connect(BtVoltar(), &QPushButton::clicked, this, [this] { sincronizaPesquisa(); });
  connect(BtCancelar(), &QPushButton::clicked, this, [this] { sincronizaPesquisa(); });
  connect(localizar, &QPushButton::clicked, this, &TCadCid::BtLocalizarClick);
  connect(m_btnBusca, &QPushButton::clicked, this, &TCadCid::btnBuscaMunicipioClick);
  connect(m_btnImporta, &QPushButton::clicked, this, &TCadCid::btnImportaClick);
  connect(m_btnAbrir, &QPushButton::clicked, this, &TCadCid::btnAbrirClick);
  connect(m_btnConfImporta, &QPushButton::clicked, this, &TCadCid::btnConfImportaClick);
  connect(m_btnCancImporta, &QPushButton::clicked, this, &TCadCid::btnCancImportaClick);
  // A path of blanks counts as empty and keeps the import button closed. Clearing the field by
  // code also passes here.
  connect(m_edtEndereco, &QLineEdit::textChanged, this,
          [this](const QString& t) { m_btnConfImporta->setEnabled(!t.trimmed().isEmpty()); });
  // Has to stay last: the overrides of this class that it may reach, such as PCamposNaoEnabled,
  // use the widgets created above.
  PInicializa();
}

TCadCid::~TCadCid() = default;

// ------------------------------------------------------------------ fields

TCidade TCadCid::cidadeDigitada() const
{
  TCidade c;
  c.codCidade = FChaveDigitada();
  c.cidade = m_cidade->text().trimmed();
  c.estado = m_estado->text().trimmed().toUpper();
  c.codMunicipio = m_codMun->text().trimmed();
  c.codSiafi = m_codSiafi->text().trimmed();
  c.aliqIrrf = m_aliqServico->Value();
  c.aliqIrrfProd = m_aliqProduto->Value();
  return c;
}

// Reads the table's current row, so the table has to be positioned on one. Texts are trimmed here
// and in cidadeDigitada; a stored "SP " and a typed "SP" therefore compare as equal when Ok looks
// for changes.
TCidade TCadCid::cidadeDaTabela() const
{
  const TTabelaCadastro* t = tabela();
  TCidade c;
  c.codCidade = t->texto(QStringLiteral("CODCIDADE")).trimmed();
  c.cidade = t->texto(QStringLiteral("CIDADE")).trimmed();
  c.estado = t->texto(QStringLiteral("ESTADO")).trimmed();
  c.codMunicipio = t->texto(QStringLiteral("CODMUNICIPIO")).trimmed();
  c.codSiafi = t->texto(QStringLiteral("CODSIAFI")).trimmed();
  c.aliqIrrf = t->valor(QStringLiteral("ALIQIRRF")).toDouble();
  c.aliqIrrfProd = t->valor(QStringLiteral("ALIQIRRFPROD")).toDouble();
  return c;
}

// The code is proposed, not reserved: another workstation can take it before PInclui runs.
// BtOkCidadeClick then calls this again for a new one.
void TCadCid::ProximoCod()
{
  // A new city always takes the proposed code.
  try {
    m_codigo->setText(TCidadeBO(tabela()->conexao()).FProximoCodigo());
  } catch (const EErro& e) {
    mostraErro(e);
  }
  m_codigo->setEnabled(false);
  TMessageUtil::PFoco(m_cidade);
}

// The search button is not a registered field, so it is switched here, after the base class has
// done its part.
void TCadCid::PCamposEnabled()
{
  TFrmCadastro::PCamposEnabled();
  m_btnBusca->setEnabled(true);
}

void TCadCid::PCamposNaoEnabled()
{
  TFrmCadastro::PCamposNaoEnabled();
  m_btnBusca->setEnabled(false);
}

// A closed field is accepted unchecked. Otherwise the text is normalised first (" sp" becomes
// "SP") and then looked up. A failed lookup also refuses the field, with the exception's text as
// the message.
bool TCadCid::EstadoExit2()
{
  if (!m_estado->isEnabled()) return true;
  m_estado->setText(m_estado->text().trimmed().toUpper());
  QString erro;
  try {
    erro = TCidadeBO(tabela()->conexao()).FValidaEstado(m_estado->text());
  } catch (const EErro& e) {
    erro = e.mensagem();
  }
  if (erro.isEmpty()) return true;
  TMessageUtil::FAlerta(erro);
  // Only an unknown state is erased. With another message, such as a database failure, the typed
  // text stays for a new try.
  if (erro == msgcidade::kEstadoNaoCadastrado) m_estado->clear();
  TMessageUtil::PFoco(m_estado);
  return false;
}

// Checks the code against the state typed and the current operation, so a change of state can make
// a code that was accepted before fail. A refused code is erased, whatever the reason.
bool TCadCid::CodMunExit2()
{
  if (!m_codMun->isEnabled()) return true;
  const QString erro = TCidadeBO::FValidaCodMunicipio(m_codMun->text(), m_estado->text().trimmed().toUpper(), Opcao());
  if (erro.isEmpty()) return true;
  TMessageUtil::FAlerta(erro);
  m_codMun->clear();
  TMessageUtil::PFoco(m_codMun);
  return false;
}

// Stops at the first rate refused, so one message appears at a time and the focus lands on the
// field it is about.
bool TCadCid::validaAliquotas()
{
  const QList<std::pair<TNumEdit*, QString>> aliquotas = {{m_aliqServico, msgcidade::kAliqServico},
                                                          {m_aliqProduto, msgcidade::kAliqProduto}};
  for (const auto& [campo, nome] : aliquotas) {
    if (!campo->isEnabled()) continue;
    const QString erro = TCidadeBO::FValidaAliquota(campo->Value(), nome);
    if (erro.isEmpty()) continue;
    TMessageUtil::FAlerta(erro);
    TMessageUtil::PFoco(campo);
    return false;
  }
  return true;
}

void TCadCid::mostraErro(const std::exception& e)
{
  // The database type is tested before the general EErro, so such a failure gets the translated
  // text even where it is also an EErro. The reference keeps the real type of the exception for
  // the casts.
  if (dynamic_cast<const EBancoDados*>(&e)) TMessageUtil::FErro(FTraduzErroBanco(e));
  else if (const auto* erro = dynamic_cast<const EErro*>(&e)) TMessageUtil::FAlerta(erro->mensagem());
  else TMessageUtil::FErro(QString::fromLocal8Bit(e.what()));
}

// ------------------------------------------------------------------ saving

void TCadCid::BtOkCidadeClick()
{
  // With the grid open, Ok saves nothing: it takes the highlighted row, and does nothing when
  // there is none (a negative index).
  if (grade()->isVisible()) {
    if (grade()->registroAtual() >= 0) Voltacons();
    return;
  }
  if (!FValidaTudo()) return;
  TCidadeBO bo(tabela()->conexao());
  if (Opcao() == u"I") {
    const TCidade nova = cidadeDigitada();
    try {
      bo.PInclui(nova);
    } catch (const EErro& e) {
      mostraErro(e);
      // Taken meanwhile by another workstation: the next free code is proposed.
      if (e.mensagem() == msgcidade::kCodigoJaCadastrado) ProximoCod();
      // The typed data stay in the fields after a failure. When the code was taken, just the code
      // has been replaced, and pressing Ok again tries with the new one.
      return;
    }
    // After a successful insertion the window stays in insertion: the fields are cleared, the
    // operation is started again and the next code is proposed.
    tabela()->Refresh();
    PCamposLimpa();
    PExecutaOpcao();
    ProximoCod();
  } else if (Opcao() == u"A") {
    // The row as the table last read it. PAltera receives it together with the new data, and its
    // code finds the row again after the refresh.
    const TCidade vista = cidadeDaTabela();
    const TCidade nova = cidadeDigitada();
    try {
      // The name is looked up only when the name or the state changed, leaving out the city's own
      // code. Changing just a rate of SANTOS/SP skips the query; moving it to MG looks for another
      // SANTOS in MG.
      if ((vista.cidade != nova.cidade || vista.estado != nova.estado) &&
          bo.FExisteNomeNoEstado(nova.cidade, nova.estado, vista.codCidade)) {
        TMessageUtil::FAlerta(msgcidade::kJaCadastrada);
        return;
      }
      // The postal codes are renamed with the city, in its transaction.
      if (bo.PAltera(vista, nova) > 0) TMessageUtil::FInformacao(msgcidade::kCepAtualizado);
    } catch (const EErro& e) {
      mostraErro(e);
      return;
    }
    tabela()->Refresh();
    // The refresh can lose the position, so the row is found again by its key before the window
    // returns to showing it.
    tabela()->Locate(QVariantList{vista.codCidade});
    if (RegistroSelecionado()) {
      Voltacons();
      setStatus(QStringLiteral("Consulta"));
    } else {
      PExecutaOpcao();
    }
  } else if (Opcao() == u"E") {
    // Ok deletes nothing in this operation; PExclui does that. Here it just leaves the record
    // shown, or starts the operation again when none is selected.
    if (RegistroSelecionado()) Voltacons();
    else PExecutaOpcao();
  }
}

void TCadCid::PExclui(bool daGrade)
{
  Q_UNUSED(daGrade);
  // Without a current row there is nothing to delete, and cidadeDaTabela would have no row to
  // read.
  if (tabela()->IsEmpty() || tabela()->RecNo() < 0) return;
  const TCidade vista = cidadeDaTabela();
  TCidadeBO bo(tabela()->conexao());
  try {
    // The reason is asked for before the question, so the user is not asked to confirm a deletion
    // already known to be refused. An empty text means that nothing prevents it.
    const QString motivo = bo.FMotivoNaoExcluir(vista);
    if (motivo == msgcidade::kUsadaNoCep) {
      TMessageUtil::FAlerta(motivo);
      // For a city used in the postal codes Ok is closed as well; the other reasons just show
      // their message.
      BtOk()->setEnabled(false);
      return;
    }
    if (!motivo.isEmpty()) {
      TMessageUtil::FAlerta(motivo);
      return;
    }
    // Answering no skips the deletion but not the steps after the try block: the table is reloaded
    // and the window leaves the record as it does after a deletion.
    if (TMessageUtil::FConfirmacao(msgcidade::kConfirmaExclusao)) bo.PExclui(vista);
  } catch (const EBancoDados&) {
    TMessageUtil::FErro(msgcidade::kErroExclusao);
    // Reloads and returns to the same city, so the window shows what the database holds after the
    // failed attempt.
    tabela()->Refresh();
    tabela()->Locate(QVariantList{vista.codCidade});
    return;
  } catch (const EErro& e) {
    // Put in use or removed by another workstation meanwhile.
    TMessageUtil::FAlerta(e.mensagem());
    tabela()->Refresh();
    tabela()->Locate(QVariantList{vista.codCidade});
    return;
  }
  tabela()->Refresh();
  if (RegistroSelecionado()) {
    Voltacons();
    setStatus(QStringLiteral("Consulta"));
  } else {
    PExecutaOpcao();
  }
}

// ------------------------------------------------------------------ search

bool TCadCid::FTabelaVaziaRecusada(TOperacaoCadastro operacao)
{
  // The search grid opens on an empty table too.
  if (operacao != TOperacaoCadastro::Pesquisa) return TFrmCadastro::FTabelaVaziaRecusada(operacao);
  // The grid opens on freshly read rows; false means that the operation is not refused.
  tabela()->Refresh();
  return false;
}

void TCadCid::BtPesqCidadeClick()
{
  TFrmCadastro::BtPesqClick();
  // The base step may end without opening the grid, and then the panel stays as it was.
  if (!grade()->isVisible()) return;
  m_edtPesquisa->clear();
  // The panel has to be visible before its field can take the focus, so this comes before PFoco.
  sincronizaPesquisa();
  TMessageUtil::PFoco(m_edtPesquisa);
}

void TCadCid::BtLocalizarClick()
{
  // The typed text is put in upper case to match names entered through the upper-case name field.
  // The search moves the table, and the grid is then set to the table's row; a negative RecNo
  // means no row, and the grid stays where it is.
  tabela()->FindNearest(QStringLiteral("CIDADE"), m_edtPesquisa->text().trimmed().toUpper());
  if (tabela()->RecNo() >= 0) grade()->setRegistroAtual(tabela()->RecNo());
  grade()->setFocus();
}

void TCadCid::Voltacons()
{
  TFrmCadastro::Voltacons();
  sincronizaPesquisa();
}

// Keeps no state of its own: the panel shows exactly while the grid does, and the import button is
// closed for that time. Calling it again changes nothing.
void TCadCid::sincronizaPesquisa()
{
  const bool pesquisando = grade()->isVisible();
  m_pnPesq->setVisible(pesquisando);
  m_btnImporta->setEnabled(!pesquisando);
}

bool TCadCid::FTeclaEsc()
{
  // Esc closes the import box only when no record is selected and the grid is closed; otherwise
  // the key goes to the base class first, and the box stays open.
  if (!RegistroSelecionado() && !grade()->isVisible() && m_grAbrir->isVisible()) {
    btnCancImportaClick();
    return true;
  }
  const bool r = TFrmCadastro::FTeclaEsc();
  sincronizaPesquisa();
  return r;
}

bool TCadCid::FTeclaEnter()
{
  // Enter in the search field locates the name instead of following the base class's handling.
  if (focusWidget() == m_edtPesquisa) {
    BtLocalizarClick();
    return true;
  }
  // With no path typed, Enter goes to the button that opens the file dialog. With a path, the base
  // class handles the key.
  if (focusWidget() == m_edtEndereco && m_edtEndereco->text().trimmed().isEmpty()) {
    m_btnAbrir->setFocus();
    return true;
  }
  return TFrmCadastro::FTeclaEnter();
}

void TCadCid::btnBuscaMunicipioClick()
{
  QString codigo;
  try {
    TFPesqMunicipio pesquisa(this);
    // The code chosen comes back through the last argument. An error leaves before setText, so the
    // field keeps its content.
    pesquisa.Pesquisar(m_cidade->text(), m_estado->text(), codigo);
  } catch (const EErro& e) {
    mostraErro(e);
    return;
  }
  m_codMun->setText(codigo);
}

// ------------------------------------------------------------------ list

void TCadCid::BtListaCidadeClick()
{
  // The question comes before the base step because PGeraImpressao takes no arguments and reads
  // the answer from this member. Answering no does not cancel the list; it selects code order.
  m_ordemAlfabetica = TMessageUtil::FConfirmacao(ccd_perguntaOrdem);
  TFrmCadastro::BtListaClick();
}

void TCadCid::PGeraImpressao()
{
  TPrintFast* motor = motorLista();
  THeaderData& h = motor->HeaderData;
  h.Title1 = config().tituloLista;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = config().cabecalhoLista;
  motor->PageWidth = config().larguraLista;
  // False ends the list before the query is opened. The titles and the width are set earlier so
  // that the configuration step already finds them in the engine.
  if (!FConfiguraImpressao(motor, config().nomeJanela)) return;
  // A saved print file is sent again as it is, without reading the cities, so the order just
  // chosen has no effect on it.
  if (ImprimeArquivoSalvo) {
    motor->ReprintFile();
    return;
  }
  TConsulta q(tabela()->conexao());
  q.setSQL(m_ordemAlfabetica
             ? QStringLiteral("Select CodCidade, Cidade, Estado, CodMunicipio From Cidades Order By Cidade")
             : QStringLiteral("Select CodCidade, Cidade, Estado, CodMunicipio From Cidades Order By CodCidade"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    // The third argument is the column. The last one is true only for the state, the final value
    // of each city's line.
    motor->PrintText({}, q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed(), 0, false);
    motor->PrintText({}, q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed(), 28, false);
    motor->PrintText({}, q.FieldByName(QStringLiteral("ESTADO")).AsString().trimmed(), 71, true);
  }
  motor->NewPage();
  motor->EndDoc();
}

// ------------------------------------------------------------------ import

void TCadCid::btnImportaClick()
{
  m_grAbrir->show();
  m_grAbrir->raise();
  TMessageUtil::PFoco(m_edtEndereco);
}

void TCadCid::btnAbrirClick()
{
  const QString arquivo =
    TExecutorModal::FArquivoAbrir(this, QStringLiteral("Abrir"), msgmunicipio::kFiltroArquivo);
  // An empty name means that no file was chosen; a path already typed is then kept.
  if (!arquivo.isEmpty()) m_edtEndereco->setText(arquivo);
}

// Also the last step of btnConfImportaClick. Clearing the path fires textChanged, which closes the
// import button again.
void TCadCid::btnCancImportaClick()
{
  m_edtEndereco->clear();
  m_grAbrir->hide();
  m_barra->setValue(0);
  setStatus(QString());
}

void TCadCid::btnConfImportaClick()
{
  // Qt keeps override cursors on a stack, so each set needs its own restore. This one is matched
  // at the end of the method, and the pairs inside the loop leave the count unchanged.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (QWidget* w : {static_cast<QWidget*>(m_edtEndereco), static_cast<QWidget*>(m_btnAbrir),
                     static_cast<QWidget*>(m_btnConfImporta), static_cast<QWidget*>(m_btnCancImporta)})
    w->setEnabled(false);
  try {
    // The whole file is read and checked before anything is written.
    const TAnaliseMunicipios analise = TMunicipios::FLeArquivo(m_edtEndereco->text());
    bool continua = true;
    // Each bad line is asked about before anything is written. One no ends the loop and skips the
    // writing altogether; with no bad lines the import goes straight on.
    for (const TLinhaMunicipioRuim& ruim : analise.ruins) {
      // Brings back the normal pointer while the question is open; the wait cursor returns after
      // the answer.
      QApplication::restoreOverrideCursor();
      continua = TMessageUtil::FConfirmacao(TMunicipios::FPerguntaLinhaRuim(ruim.codigo));
      QApplication::setOverrideCursor(Qt::WaitCursor);
      if (!continua) break;
    }
    if (continua) {
      setStatus(msgmunicipio::kIniciando);
      m_barra->setRange(0, analise.ultimaLinha + 1);
      setStatus(msgmunicipio::kImportando);
      // The callback receives the line reached and a text, which move the bar and the status. It
      // uses this window directly, so it must not be called after the window is gone.
      TMunicipios::PGrava(tabela()->conexao(), analise, [this](int linha, const QString& texto) {
        m_barra->setValue(linha);
        setStatus(texto);
      });
      // The rows were written outside the table object, which shows them only after reading again.
      tabela()->Refresh();
    }
  } catch (const EErro& e) {
    // A wrong header is shown as a warning and the other failures as errors. Either way the steps
    // below still run and reopen the controls.
    if (e.mensagem() == msgmunicipio::kCabecalho) TMessageUtil::FAlerta(e.mensagem());
    else TMessageUtil::FErro(e.mensagem());
  }
  for (QWidget* w : {static_cast<QWidget*>(m_edtEndereco), static_cast<QWidget*>(m_btnAbrir),
                     static_cast<QWidget*>(m_btnCancImporta)})
    w->setEnabled(true);
  // The import button is not reopened with the others because its state depends on the path. The
  // call below then empties the path and hides the box, after success, refusal and error alike.
  m_btnConfImporta->setEnabled(!m_edtEndereco->text().trimmed().isEmpty());
  btnCancImportaClick();
  QApplication::restoreOverrideCursor();
}
