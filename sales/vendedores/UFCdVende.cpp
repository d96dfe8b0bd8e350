/*
 * Runs the salesperson register window on top of a generic register form: it ties the widgets to
 * the columns of VENDEND, checks what is typed, and hands the writing and deletion rules to
 * TVendedorBO. The letter of the salesperson kind steers much of the screen through
 * PAjustaTipoVendedor, and the shared flag m_mostrando tells that routine whether values are being
 * loaded, and must be kept, or the user has just changed the kind. For a save, FValidaTudo repeats
 * the main checks, FValoresCampos shapes the values and FGravaRegistro writes them and repositions
 * the table. A search panel with its own in-memory result takes the place of the fields and brings
 * a chosen row back through Voltacons.
 */
#include "sales/vendedores/UFCdVende.h"
#include "ui_UFCdVende.h"
#include "core/controles/UFuncoesForm.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/bd/UTraducaoErro.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "params/UTratamentoOffline.h"
#include "parties/fornecedores/UEnderecoCep.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "registers/master/UTabelaCadastro.h"
#include "sales/vendedores/UFNetworkMarketing.h"
#include "sales/metas/UFCadComMeta.h"
#include "sales/vendedores/UFFiltraVendedor.h"
#include "sales/vendedores/UListagemVendedores.h"
#include "reporting/labels/UFEtqVend.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UTelaImp.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UExecutorModal.h"
#include <QPointer>
#include "sales/vendedores/UVendedorRegras.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vendedor;

namespace {

const QString kSemVendedores = QStringLiteral("Não existem vendedores cadastrados!");
const QString kMsgF9 = QStringLiteral("*** Para procurar o endereço pelo CEP - Tecle F9 ***");
// In both masks the 9 asks for a digit and the part after the semicolon makes the underscore the
// blank character. The text of a masked field still carries its separators even when nothing was
// typed, so code that reads the document strips the punctuation before measuring, comparing or
// saving it.
const QString kMascaraCpf = QStringLiteral("999.999.999-99;_");
const QString kMascaraCnpj = QStringLiteral("99.999.999/9999-99;_");
// The work places of the list: each code with its name.
const QString kSqlFiliais = QStringLiteral(" Select CodEmpresa, NomeEmpresa From Filiais ");
// DISTINCT is needed because PRACTRA holds one row per city: a place with three cities and one
// description is offered once. The column order matters too, since carregaLista takes the first
// column as the code and the second as the name.
const QString kSqlPracas = QStringLiteral("SELECT DISTINCT CODPRACA, DESCRICAO FROM PRACTRA ORDER BY DESCRICAO, CODPRACA");

// Keeps a field in one letter case while the user types. It listens to textEdited, which setText
// does not emit, so the correction below cannot call itself again; for the same reason a value set
// by code is left in the case it came in.
void caixa(QLineEdit* e, bool maiusculas)
{
  QObject::connect(e, &QLineEdit::textEdited, e, [e, maiusculas](const QString& t) {
    const QString novo = maiusculas ? t.toUpper() : t.toLower();
    if (novo == t) return;
    // setText sends the cursor to the end. Without saving and restoring it, a letter typed in the
    // middle of a name would throw the user to the end of the field.
    const int p = e->cursorPosition();
    e->setText(novo);
    e->setCursorPosition(p);
  });
}

// Removes just the separators the masks and users put in a document, so "123.456.789-09" becomes
// 11 characters and an untouched CPF mask becomes an empty text. Other characters, letters
// included, survive and count in the length.
QString semPontuacao(const QString& texto)
{
  QString r = texto;
  for (const QChar c : {u'-', u'/', u'.', u' ', u'_'}) r.remove(c);
  return r;
}

// Reads a number typed in the Brazilian form. The thousands dots must go before the comma becomes
// the decimal point: "1.234,56" turns into "1234,56" and then 1234.56. An empty or unreadable text
// gives 0, which the commission check therefore accepts.
double numero(const QString& texto)
{
  QString t = texto.trimmed();
  t.remove(u'.');
  t.replace(u',', u'.');
  return t.toDouble();
}

// Writes a number with two decimals and a comma, then drops the thousands dots the locale adds:
// 1234.5 gives "1.234,50" and then "1234,50". The validator of the commission field accepts no
// dots, and numero() reads this form back to the same value.
QString textoNumero(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2).remove(u'.'); }

// Code and name pairs of a query into a lookup list (data = code).
void carregaLista(QComboBox* lista, TConexaoBanco* conexao, const QString& sql, const QVariantMap& parametros = {})
{
  // Signals stay blocked for the whole reload: emptying and refilling a list must not look like a
  // choice made by the user.
  const QSignalBlocker bloqueio(lista);
  // The choice is remembered by its code, not its position, because the reloaded rows may have
  // moved. When the code is no longer among the rows, findData gives -1 and the list is left with
  // nothing chosen.
  const QVariant atual = lista->currentData();
  lista->clear();
  TConsulta q(conexao);
  q.setSQL(sql);
  for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.ParamByName(it.key()).setValue(it.value());
  q.Open();
  for (; !q.Eof(); q.Next()) lista->addItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsString().trimmed());
  lista->setCurrentIndex(atual.isValid() ? lista->findData(atual) : -1);
}

// Makes a list follow a code field. The comparison is exact, so a partly typed "12" does not find
// "0012"; the list shows no choice until the code is complete or its check pads it. An empty code
// also clears the choice.
void posicionaLista(QComboBox* lista, const QString& codigo)
{
  const QSignalBlocker bloqueio(lista);
  lista->setCurrentIndex(codigo.trimmed().isEmpty() ? -1 : lista->findData(codigo.trimmed()));
}

} // namespace

// This runs before the base class is constructed, as its result is the argument of the base
// constructor. It can therefore only put constants together and must not touch widgets, the table
// or members of the window.
TConfigCadastro TFCdVende::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("FCdVende");
  c.legenda = QStringLiteral("Cadastro de Vendedores");
  c.tabela = QStringLiteral("VENDEND");
  c.camposChave = {QStringLiteral("CODVENDEDOR")};
  c.larguraChave = kLarguraCodigo;
  c.chaveNumerica = true;
  c.msgTabelaVazia = kSemVendedores;
  c.msgChaveBranco = QStringLiteral("Código não pode ficar em branco!");
  c.limpaChaveBranco = false;
  c.msgChaveInvalida = QStringLiteral("Código não cadastrado!");
  c.msgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!");
  c.msgConfirmaExclusao = QStringLiteral("Confirma a exclusão deste vendedor?");
  c.gradeExclui = false;
  c.inclusaoLimpaCampos = false;  // the inclusion clears the fields itself, then sets the kind and price level
  c.chaveVideo = QStringLiteral("CADVENDE");
  c.nomeMotorLista = QStringLiteral("PrintFast1");
  return c;
}

TFCdVende::TFCdVende(QWidget* pai) : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TFCdVendeCampos>())
{
  // The fields are created inside a panel that belongs to the base form, so the base must be
  // complete first. montaCampos then registers the fields with the form before ligaCampos connects
  // them.
  ui->setupUi(painelCampos());
  BtAnterior()->setText(QStringLiteral("Anterior"));
  BtProximo()->setText(QStringLiteral("Próximo"));
  montaCampos();
  ligaCampos();
  // The parameters are read before the kind list is set up, because PConfiguraRede takes both the
  // items of that list and the visibility of the network controls from m_param.
  PLeParametros();
  PCarregaListas();
  PConfiguraRede();
  // The rows that come and go with the kind of salesperson keep their
  // places while hidden: the labels and fields stay where they are.
  for (QWidget* w : std::initializer_list<QWidget*>{
         ui->LbSupervisor, ui->CodSupervisor, ui->ListaSupervisor, ui->LbResponsavel, ui->CodResponsavel,
         ui->ListaResponsavel, ui->LbFornecedor, ui->CodFornec, ui->NomeFornec, ui->BtImportar, ui->LbNiveis,
         ui->Niveis, ui->BtComissao})
    PGuardaLugarOculto(w);
  // With "N" the links row stays hidden, so no place is held for it. PAjustaTipoVendedor shows the
  // row only when the parameter is "S" and the kind is "V".
  if (m_param.usaVendedor2 != u"N")
    for (QWidget* w : std::initializer_list<QWidget*>{ui->LbLinks, ui->Links}) PGuardaLugarOculto(w);
  PDestacaObrigatorios();
  PInicializa();
}

TFCdVende::~TFCdVende()
{
  // The fields losing the focus while the window goes away look nothing up.
  for (QObject* filho : findChildren<QObject*>()) QObject::disconnect(filho, nullptr, this, nullptr);
}

// ------------------------------------------------------------------ building

void TFCdVende::montaCampos()
{
  // The kinds are first listed without the network mode, as the parameters have not been read yet
  // at this point. PConfiguraRede fills the list again once they are known.
  ui->TipoVendedor->addItems(FNomesTipo(false));
  // The blank item takes position 0, which puts the natural person at 1 and the company at 2. The
  // rest of the window selects and reads the list by these positions, so the order must not
  // change.
  ui->ListaTipoPessoa->addItem(QString());
  ui->ListaTipoPessoa->addItem(QStringLiteral("Física"), QStringLiteral("F"));
  ui->ListaTipoPessoa->addItem(QStringLiteral("Jurídica"), QStringLiteral("J"));
  ui->PrecoVendedor->addItems(FItensPreco());
  for (QLineEdit* e : {ui->Nome, ui->Endereco, ui->Bairro, ui->Estado, ui->InscEst, ui->Rg, ui->TipoPessoa}) caixa(e, true);
  caixa(ui->Email, false);
  ui->Rg->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), ui->Rg));
  // Accepts up to nine digits and two decimals after a comma, and no thousands dots. A minus sign
  // can be typed; it is FValidaComissao that refuses the negative value, with a message.
  ui->Comissao->setValidator(
    new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,9}([,][0-9]{0,2})?")), ui->Comissao));
  ui->BtMetas->setVisible(FMetasPermitidas());

  setCampoChave(ui->CodVendedor);
  // Builds the reader of a plain text field. The inner function copies the widget pointer, so it
  // stays usable after this method and its local variables are gone.
  auto texto = [](QLineEdit* e) { return [e] { return QVariant(e->text().trimmed()); }; };
  // Each entry gives the column, the widget, two flags, the check, how the value is read for
  // saving and how a stored value is shown. Entries with an empty column name are lists, buttons
  // and helper fields that have no column of their own in VENDEND.
  adicionaCampo({QStringLiteral("CGCCPF"), ui->CgcCpf, true, true, [this] { return FValidaCnpjCpf(); },
                 [this] { return QVariant(FSomenteNumeros(ui->CgcCpf->text())); },
                 [this](const QVariant& v) {
                   // The mask is taken off before the stored digits are put in, because the one
                   // still there may belong to the previous record: the 14 digits of a company
                   // would not fit a CPF mask. PMostraDados sets the right mask once it knows the
                   // kind of person.
                   const QString d = FSomenteNumeros(v.toString());
                   ui->CgcCpf->setInputMask(QString());
                   ui->CgcCpf->setText(d);
                 }});
  adicionaCampo({QStringLiteral("NOME"), ui->Nome, true, true, [this] { return FValidaNome(); }, texto(ui->Nome), {}});
  adicionaCampo({{}, ui->TipoPessoa, true, true, [this] { return FValidaTipoPessoa(); }, {}, {}});
  adicionaCampo({{}, ui->ListaTipoPessoa, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("TIPOVENDEDOR"), ui->TipoVendedor, true, true, {},
                 [this] { return QVariant(FTipoAtual()); },
                 [this](const QVariant& v) {
                   // The letter is kept as read because the list may have no item for it.
                   // FTipoAtual falls back on it for a network head, so that saving does not lose
                   // the kind.
                   m_tipoLido = v.toString().trimmed().toUpper();
                   // A null kind selects nothing, and so does a position past the end of the list,
                   // which can happen when the list was filled without the network kinds.
                   const int i = v.isNull() ? -1 : FIndiceTipo(v.toString());
                   ui->TipoVendedor->setCurrentIndex(i < ui->TipoVendedor->count() ? i : -1);
                 }});
  adicionaCampo({QStringLiteral("ESTADO"), ui->Estado, true, true, [this] { return FValidaEstado(); }, texto(ui->Estado), {}});
  adicionaCampo({QStringLiteral("CODCIDADE"), ui->CodCidade, true, true, [this] { return FValidaCidade(); },
                 texto(ui->CodCidade), {}});
  adicionaCampo({{}, ui->ListaCidade, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("ENDERECO"), ui->Endereco, true, true, {}, texto(ui->Endereco), {}});
  adicionaCampo({QStringLiteral("BAIRRO"), ui->Bairro, true, true, [this] { return FValidaBairro(); }, texto(ui->Bairro), {}});
  adicionaCampo({QStringLiteral("CEP"), ui->Cep, true, true, [this] { return FValidaCep(); },
                 [this] { return QVariant(FSomenteNumeros(ui->Cep->text())); }, {}});
  adicionaCampo({{}, ui->BtBuscaCep, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("TELEFONE"), ui->Telefone, true, true, {},
                 [this] { return QVariant(FSomenteNumeros(ui->Telefone->text())); },
                 [this](const QVariant& v) { ui->Telefone->setText(FFormataTelefone(v.toString().trimmed())); }});
  adicionaCampo({QStringLiteral("EMAIL"), ui->Email, true, true, [this] { return FEditando() ? FValidaEmail() : true; },
                 texto(ui->Email), {}});
  adicionaCampo({QStringLiteral("CODPRACA"), ui->CodPraca, true, true, [this] { return FValidaPraca(); }, texto(ui->CodPraca),
                 {}});
  adicionaCampo({{}, ui->ListaPraca, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("COMISSAO"), ui->Comissao, true, true, [this] { return FValidaComissao(); },
                 [this] { return QVariant(numero(ui->Comissao->text())); },
                 [this](const QVariant& v) { ui->Comissao->setText(v.isNull() ? QString() : textoNumero(v.toDouble())); }});
  // The box means the opposite of the column: ticked saves "N" in ATIVO and unticked saves "S".
  // When reading, only "N" ticks it, so a null or any other content shows the salesperson as
  // active.
  adicionaCampo({QStringLiteral("ATIVO"), ui->Desativado, true, true, {},
                 [this] { return QVariant(ui->Desativado->isChecked() ? QStringLiteral("N") : QStringLiteral("S")); },
                 [this](const QVariant& v) { ui->Desativado->setChecked(v.toString().trimmed() == u"N"); }});
  adicionaCampo({QStringLiteral("MUDAPRECOPDV"), ui->MudaPreco, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("INSCEST"), ui->InscEst, true, true, [this] { return FValidaInscEst(); }, texto(ui->InscEst), {}});
  adicionaCampo({QStringLiteral("RG"), ui->Rg, true, true, {}, texto(ui->Rg), {}});
  adicionaCampo({QStringLiteral("CODEMPRESA"), ui->CodEmpresa, true, true, [this] { return FValidaFilial(); },
                 texto(ui->CodEmpresa), {}});
  adicionaCampo({{}, ui->ListaFilial, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("CODSUPERVISOR"), ui->CodSupervisor, true, true, [this] { return FValidaSupervisor(); },
                 texto(ui->CodSupervisor), {}});
  adicionaCampo({{}, ui->ListaSupervisor, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("CODVENDEDORRESPONSAVEL"), ui->CodResponsavel, true, true,
                 [this] { return FValidaResponsavel(); }, texto(ui->CodResponsavel),
                 [this](const QVariant& v) { ui->CodResponsavel->setText(v.toString().trimmed()); }});
  adicionaCampo({{}, ui->ListaResponsavel, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("LINKSFORCAVENDAPREPOSTOS"), ui->Links, true, true, {}, texto(ui->Links), {}});
  adicionaCampo({QStringLiteral("SENHATRANSF"), ui->Senha, true, true, {}, texto(ui->Senha), {}});
  adicionaCampo({QStringLiteral("SENHAFARMPOP"), ui->SenhaFarmPop, true, true, {}, texto(ui->SenhaFarmPop), {}});
  adicionaCampo({QStringLiteral("HORAINI"), ui->HoraIni, true, true, [this] { return FValidaHoraIni(); },
                 [this] { return QVariant(FHoraParaGravar(ui->HoraIni->text())); },
                 [this](const QVariant& v) { ui->HoraIni->setText(v.isNull() ? QString() : FHoraParaMostrar(v.toString())); }});
  adicionaCampo({QStringLiteral("HORAFIM"), ui->HoraFim, true, true, [this] { return FValidaHoraFim(); },
                 [this] { return QVariant(FHoraParaGravar(ui->HoraFim->text())); },
                 [this](const QVariant& v) { ui->HoraFim->setText(v.isNull() ? QString() : FHoraParaMostrar(v.toString())); }});
  adicionaCampo({QStringLiteral("CODBARRASVEND"), ui->CodBarras, true, true, [this] { return FValidaCodBarras(); },
                 texto(ui->CodBarras), {}});
  adicionaCampo({QStringLiteral("PRECOVENDEDOR"), ui->PrecoVendedor, true, true, {},
                 [this] { return QVariant(FPrecoDoItem(ui->PrecoVendedor->currentIndex())); },
                 [this](const QVariant& v) {
                   // A stored null shows no price level at all. FValoresCampos then leaves the
                   // column out of the values to save, so opening and saving such a record does
                   // not give it a level nobody chose.
                   if (v.isNull()) {
                     ui->PrecoVendedor->setCurrentIndex(-1);
                     return;
                   }
                   const int i = FItemDoPreco(v.toInt());
                   if (i >= 0) ui->PrecoVendedor->setCurrentIndex(i);
                 }});
  adicionaCampo({QStringLiteral("CODFORNEC"), ui->CodFornec, true, true, {}, texto(ui->CodFornec), {}});
  adicionaCampo({{}, ui->BtImportar, true, true, {}, {}, {}});
  adicionaCampo({{}, ui->Niveis, true, true, {}, {}, [this](const QVariant&) { ui->Niveis->setValue(1); }});
  adicionaCampo({{}, ui->BtComissao, true, true, {}, {}, {}});
  // The widgets are numbered 1 to 10, but the first column is plain CODROTA and the others run
  // from CODROTA2 to CODROTA10. The check captures the number by value, as the loop variable is
  // gone by the time it runs.
  for (int i = 1; i <= 10; ++i) {
    auto* cod = painelCampos()->findChild<QLineEdit*>(QStringLiteral("CodRota%1").arg(i));
    auto* lista = painelCampos()->findChild<QComboBox*>(QStringLiteral("ListaRota%1").arg(i));
    adicionaCampo({i == 1 ? QStringLiteral("CODROTA") : QStringLiteral("CODROTA%1").arg(i), cod, true, true,
                   [this, i] { return FValidaRota(i); }, texto(cod), {}});
    adicionaCampo({{}, lista, true, true, {}, {}, {}});
  }

  // The search panel takes the place of the fields while it is open.
  m_painelPesquisa = new QWidget(this);
  m_painelPesquisa->setObjectName(QStringLiteral("PainelPesquisa"));
  auto* lp = new QVBoxLayout(m_painelPesquisa);
  auto* topo = new QHBoxLayout;
  m_pesqNome = new QLineEdit(m_painelPesquisa);
  m_pesqNome->setObjectName(QStringLiteral("PesqNome"));
  m_pesqNome->setMaxLength(40);
  caixa(m_pesqNome, true);
  m_pesqPraca = new QLineEdit(m_painelPesquisa);
  m_pesqPraca->setObjectName(QStringLiteral("PesqPraca"));
  m_pesqPraca->setMaxLength(4);
  m_pesqTipo = new QComboBox(m_painelPesquisa);
  m_pesqTipo->setObjectName(QStringLiteral("PesqTipo"));
  // PPesquisa works with these positions: 0 applies no filter and position n stands for the kind
  // at n - 1 of the kind list. PConfiguraPrepostos also reaches the last item by its number, so a
  // new item in the middle would shift them all.
  m_pesqTipo->addItems({QStringLiteral("Todos"), QStringLiteral("Vendedor"), QStringLiteral("Atendente"),
                        QStringLiteral("Colaboradores"), QStringLiteral("Supervisor"), QStringLiteral("Preposto")});
  m_btPesquisar = new QPushButton(QStringLiteral("&Pesquisa"), m_painelPesquisa);
  m_btPesquisar->setObjectName(QStringLiteral("BtPesquisar"));
  m_btPesquisar->setAutoDefault(false);
  topo->addWidget(new QLabel(QStringLiteral("Vendedor:"), m_painelPesquisa));
  topo->addWidget(m_pesqNome, 1);
  topo->addWidget(new QLabel(QStringLiteral("Praça:"), m_painelPesquisa));
  topo->addWidget(m_pesqPraca);
  m_pesqListaPraca = new QComboBox(m_painelPesquisa);
  m_pesqListaPraca->setObjectName(QStringLiteral("PesqListaPraca"));
  topo->addWidget(m_pesqListaPraca, 1);
  connect(m_pesqListaPraca, &QComboBox::activated, this,
          [this] { m_pesqPraca->setText(m_pesqListaPraca->currentData().toString()); });
  // The typed code is padded just for the lookup, so "12" already finds "0012" while the field
  // keeps what was typed. An empty text is passed on unpadded; otherwise it would be looked up as
  // "0000" instead of clearing the choice.
  connect(m_pesqPraca, &QLineEdit::textEdited, this,
          [this](const QString& t) { posicionaLista(m_pesqListaPraca, t.trimmed().isEmpty() ? t : FZeroEsquerda(t.trimmed(), 4)); });
  topo->addWidget(new QLabel(QStringLiteral("Tipo Vendedor"), m_painelPesquisa));
  topo->addWidget(m_pesqTipo);
  topo->addWidget(m_btPesquisar);
  lp->addLayout(topo);
  m_resultado = new TDadosMemoria(this);
  m_gradePesq = new TGradeDados(m_painelPesquisa);
  m_gradePesq->setObjectName(QStringLiteral("GradeVendedores"));
  m_gradePesq->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_gradePesq->setSelectionMode(QAbstractItemView::SingleSelection);
  m_gradePesq->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_gradePesq->setDados(m_resultado);
  const QList<QPair<const char*, const char*>> colunas = {
    {"NOME", "NOME"},         {"CODVENDEDOR", "Código"},     {"CGCCPF", "CGCCPF"}, {"ENDERECO", "Endereço"},
    {"BAIRRO", "BAIRRO"},     {"CODCIDADE", "Cód. Cidade"}, {"ESTADO", "ESTADO"}, {"CEP", "CEP"},
    {"TELEFONE", "TELEFONE"}, {"COMISSAO", "Comissão"}};
  for (const auto& [campo, titulo] : colunas)
    m_gradePesq->adicionaColuna(QString::fromLatin1(campo), QString::fromUtf8(titulo), 90);
  m_gradePesq->setMinimumHeight(200);
  // The filter on the grid is what gives its Enter and Delete keys their meaning; see eventFilter.
  m_gradePesq->installEventFilter(this);
  lp->addWidget(m_gradePesq, 1);
  m_painelPesquisa->hide();
  if (auto* principal = qobject_cast<QVBoxLayout*>(this->layout())) principal->insertWidget(1, m_painelPesquisa, 1);

  // Without a status bar of this name m_status2 gets no label here, which is why the methods that
  // write to it or read it test the pointer first.
  if (auto* barra = findChild<QStatusBar*>(QStringLiteral("BarraStatus"))) {
    m_status2 = new QLabel(barra);
    m_status2->setObjectName(QStringLiteral("StatusPainel2"));
    barra->addWidget(m_status2, 1);
  }
}

void TFCdVende::ligaCampos()
{
  for (QLineEdit* e : painelCampos()->findChildren<QLineEdit*>()) e->installEventFilter(this);
  ui->CgcCpf->installEventFilter(this);
  // While a record is being loaded the change of kind comes from the data, not the user. Running
  // the kind rules at that moment would act on fields that are still half filled; PMostraDados
  // calls them itself at the end.
  connect(ui->TipoVendedor, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_mostrando) PAjustaTipoVendedor();
  });
  // Typing F or J selects the person kind at once.
  connect(ui->TipoPessoa, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString k = t.trimmed().toUpper();
    const QSignalBlocker b(ui->ListaTipoPessoa);
    ui->ListaTipoPessoa->setCurrentIndex(k == u"F" ? 1 : k == u"J" ? 2 : 0);
    if (k == u"F" || k == u"J") PMascaraDocumento(k);
    PDestacaObrigatorios();
  });
  connect(ui->ListaTipoPessoa, &QComboBox::activated, this, [this](int i) {
    const QString k = i == 2 ? QStringLiteral("J") : QStringLiteral("F");
    // In alteration a change of kind keeps at most 14 characters of the document.
    if (Opcao() == u"A" && ui->TipoPessoa->text().trimmed().toUpper() != k)
      ui->CgcCpf->setText(ui->CgcCpf->text().left(14));
    ui->TipoPessoa->setText(k);
    PMascaraDocumento(k);
    PDestacaObrigatorios();
  });
  // The cities offered depend on the state, so leaving the state field reloads them. The city code
  // already typed is looked up again in the new list by PCarregaCidades.
  connect(ui->Estado, &QLineEdit::editingFinished, this, [this] { PCarregaCidades(ui->Estado->text()); });
  connect(ui->ListaCidade, &QComboBox::activated, this,
          [this] { ui->CodCidade->setText(ui->ListaCidade->currentData().toString()); });
  connect(ui->CodCidade, &QLineEdit::textEdited, this, [this](const QString& t) { posicionaLista(ui->ListaCidade, t); });
  // Each pair keeps a code field and its list in step, both ways. The signals used, activated and
  // textEdited, come from user actions and not from setText or setCurrentIndex, so one side
  // updating the other does not start a loop.
  const QList<QPair<QLineEdit*, QComboBox*>> pares = {{ui->CodPraca, ui->ListaPraca},
                                                        {ui->CodEmpresa, ui->ListaFilial},
                                                        {ui->CodSupervisor, ui->ListaSupervisor},
                                                        {ui->CodResponsavel, ui->ListaResponsavel}};
  for (const auto& [cod, lista] : pares) {
    connect(lista, &QComboBox::activated, this, [cod, lista] { cod->setText(lista->currentData().toString()); });
    connect(cod, &QLineEdit::textEdited, this, [lista](const QString& t) { posicionaLista(lista, t); });
  }
  // This is a second connection on the same signal, and Qt calls slots in the order they were
  // connected. The loop above has therefore already copied the chosen code into CodResponsavel,
  // which is where FLinksDisponiveis reads it.
  connect(ui->ListaResponsavel, &QComboBox::activated, this, [this] { FLinksDisponiveis(); });
  // While a list is open its keys go to the popup view, not to the combo box. The views need the
  // filter themselves for Esc to be noticed there.
  ui->ListaPraca->view()->installEventFilter(this);
  ui->ListaCidade->view()->installEventFilter(this);
  for (int i = 1; i <= 10; ++i) {
    auto* cod = painelCampos()->findChild<QLineEdit*>(QStringLiteral("CodRota%1").arg(i));
    auto* lista = painelCampos()->findChild<QComboBox*>(QStringLiteral("ListaRota%1").arg(i));
    connect(lista, &QComboBox::activated, this, [cod, lista] { cod->setText(lista->currentData().toString()); });
    connect(cod, &QLineEdit::textEdited, this, [lista](const QString& t) { posicionaLista(lista, t); });
    lista->view()->installEventFilter(this);
  }
  // The telephone is formatted on leaving the field, and eventFilter reduces it to digits again on
  // entry, so the user edits plain digits. Taking the digits first keeps an already formatted
  // number from being formatted twice.
  connect(ui->Telefone, &QLineEdit::editingFinished, this,
          [this] { ui->Telefone->setText(FFormataTelefone(FSomenteNumeros(ui->Telefone->text()))); });
  connect(ui->Links, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString d = FSomenteNumeros(t);
    if (d != t) ui->Links->setText(d);
  });
  // textChanged is used here, unlike the other fields, because it also fires when code empties the
  // field. The supplier's name thus never outlives its code, whoever cleared it.
  connect(ui->CodFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) ui->NomeFornec->clear();
  });
  connect(ui->CodFornec, &QLineEdit::editingFinished, this, [this] {
    if (!m_mostrando && ui->CodFornec->isEnabled()) FValidaFornecedor(false);
  });
  // clicked comes from the user alone, so loading a deactivated salesperson does not ask anything.
  // The warning is given just for kind "V" with the helpers switched on, and only while editing;
  // it informs and leaves the box as the user set it.
  connect(ui->Desativado, &QCheckBox::clicked, this, [this](bool marcado) {
    if (!marcado || !FEditando() || m_param.usaVendedor2 != u"S" || FTipoAtual() != u"V") return;
    if (TVendedorBO(tabela()->conexao()).FPossuiPrepostos(FCodigoMostrado()))
      TMessageUtil::FAlerta(QStringLiteral("Caso este vendedor seja desativado, todos os seus prepostos vinculados também "
                                           "serão desativados!"));
  });
  connect(ui->BtBuscaCep, &QToolButton::clicked, this, [this] { PBuscaCep(); });
  connect(ui->BtImportar, &QToolButton::clicked, this, [this] { btnImportarClick(); });
  connect(ui->BtComissao, &QToolButton::clicked, this, [this] { btnComissaoClick(); });

  // The base form's handler must be cut off before this window's own is connected, or one click
  // would run both searches. BtVoltar, by contrast, is not disconnected: closing the panel is
  // added to what is already connected to it.
  disconnect(BtPesq(), &QPushButton::clicked, this, &TFrmCadastro::BtPesqClick);
  connect(BtPesq(), &QPushButton::clicked, this, &TFCdVende::PAbrePesquisa);
  connect(BtVoltar(), &QPushButton::clicked, this, [this] { PFechaPesquisa(); });
  connect(m_btPesquisar, &QPushButton::clicked, this, &TFCdVende::BtPesquisarClick);
  connect(m_gradePesq, &QAbstractItemView::doubleClicked, this, [this] { PEscolhePesquisa(); });
  // Cuts every connection from this button to this window, whichever signal it uses. It has to
  // come before the connect below, which it would otherwise remove as well.
  disconnect(BtLista(), nullptr, this, nullptr);
  connect(BtLista(), &QPushButton::clicked, this, &TFCdVende::BtListaVendClick);
  connect(ui->BtEtiquetas, &QPushButton::clicked, this, &TFCdVende::BtEtiquetaClick);
  connect(ui->BtMetas, &QPushButton::clicked, this, &TFCdVende::btMetaClick);
  connect(ui->BtIncluiCidade, &QPushButton::clicked, this, &TFCdVende::BtIncluiCidadeClick);
  connect(ui->BtIncluiPraca, &QPushButton::clicked, this, &TFCdVende::BtIncluiPracaClick);
  // Cancel first cleans the levels of the salesperson being edited.
  disconnect(BtCancelar(), &QPushButton::clicked, this, &TFrmCadastro::BtCancelarClick);
  // The order matters: PCancelaNiveis looks at the current mode and at the code on screen, and
  // both must still be those of the edit being abandoned when it runs.
  connect(BtCancelar(), &QPushButton::clicked, this, [this] {
    PCancelaNiveis();
    BtCancelarClick();
  });
}

// ------------------------------------------------------------------ helpers

QString TFCdVende::statusPainel2() const { return m_status2 ? m_status2->text() : QString(); }
bool TFCdVende::pesquisaAberta() const { return m_painelPesquisa->isVisible(); }
// Looks at the mode alone. In alteration the mode is already "A" while the code is still being
// asked for, so the callers that need the fields to be open also test whether Nome is enabled.
bool TFCdVende::FEditando() const { return Opcao() == u"I" || Opcao() == u"A"; }
QString TFCdVende::FTipoAtual() const
{
  // A network head shown while the network mode is off has no item: its
  // letter is kept as it was read.
  if (ui->TipoVendedor->currentIndex() < 0 && m_tipoLido == u"R") return m_tipoLido;
  return FLetraTipo(ui->TipoVendedor->currentIndex());
}

// Gives the code padded to its full width, the form in which it is compared and searched. An empty
// field stays empty instead of becoming "0000", because callers use the empty text to know that
// there is no salesperson on screen.
QString TFCdVende::FCodigoMostrado() const
{
  const QString c = ui->CodVendedor->text().trimmed();
  return c.isEmpty() ? c : FZeroEsquerda(c, kLarguraCodigo);
}

// Shows the message, optionally empties the field and puts the focus back in it. It returns false
// in every case, so that a check can refuse with a single return statement. Clearing works on line
// edits only; any other widget keeps its content.
bool TFCdVende::FRecusa(QWidget* campo, const QString& mensagem, bool limpa)
{
  TMessageUtil::FAlerta(mensagem);
  if (limpa)
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

// Same contract as FRecusa, for the messages that need a title of their own.
bool TFCdVende::FRecusaCaixa(QWidget* campo, const QString& titulo, const QString& mensagem, bool limpa)
{
  TMessageUtil::PMostra(TTipoMensagem::Alerta, titulo, mensagem);
  if (limpa)
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

// Reads the parameters of the logged branch, or of EmpresaAtual when no branch is logged. If the
// reading fails, the error is shown and m_param keeps its former values, from which the visibility
// below is then set. It runs again whenever an option or the search opens, so changed parameters
// are picked up without reopening the window.
void TFCdVende::PLeParametros()
{
  try {
    TSessao* sessao = TSessao::get();
    const QString filial = sessao->existeFilialLogada() ? sessao->getFilialLogada()->GetCodempresa() : EmpresaAtual;
    m_param = FLeParametros(tabela()->conexao(), filial);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  ui->SenhaFarmPop->setVisible(m_param.farmaciaPopular);
  ui->LbSenhaFarmPop->setVisible(m_param.farmaciaPopular);
  ui->PrecoVendedor->setVisible(m_param.usaPrecoVendedor);
  ui->LbPrecoVendedor->setVisible(m_param.usaPrecoVendedor);
  const QString modulo = TSessao::get()->getCodigoModulo();
  ui->GbRotas->setVisible(modulo != u"RNF" && modulo != u"MXT");
}

// Fills the lists that do not depend on a record. The cities are left out because they need a
// state; they come from PCarregaCidades when a state is known.
void TFCdVende::PCarregaListas()
{
  TConexaoBanco* c = tabela()->conexao();
  carregaLista(ui->ListaPraca, c, kSqlPracas);
  carregaLista(ui->ListaFilial, c, kSqlFiliais);
  for (int i = 1; i <= 10; ++i)
    carregaLista(painelCampos()->findChild<QComboBox*>(QStringLiteral("ListaRota%1").arg(i)), c,
                 QStringLiteral("SELECT CODROTA, NOMEROTA FROM ROTAS ORDER BY NOMEROTA"));
  PCarregaVendedores();
}

void TFCdVende::PCarregaVendedores()
{
  TConexaoBanco* c = tabela()->conexao();
  // Supervisors are the kinds "S" and "R". FValidaSupervisor accepts only codes present in this
  // list, so the condition here also decides who can be typed as a supervisor.
  carregaLista(ui->ListaSupervisor, c,
               QStringLiteral("SELECT CODVENDEDOR, NOME FROM VENDEND WHERE TIPOVENDEDOR IN ('S', 'R') ORDER BY NOME"));
  // The list of responsible salespeople leaves out the one on screen, who cannot answer for
  // himself. With no code shown, "0" is used, which equals no padded code and so excludes nobody.
  const QString proprio = FCodigoMostrado();
  // COALESCE is what keeps the salespeople without a kind in the list: in SQL a null compared with
  // 'P' is neither true nor false, and the row would be dropped.
  carregaLista(ui->ListaResponsavel, c,
               QStringLiteral("SELECT CODVENDEDOR, NOME FROM VENDEND WHERE COALESCE(TIPOVENDEDOR, '') <> 'P' AND "
                              "CODVENDEDOR <> :CODVENDEDOR ORDER BY NOME"),
               {{QStringLiteral("CODVENDEDOR"), proprio.isEmpty() ? QStringLiteral("0") : proprio}});
}

void TFCdVende::PCarregaCidades(const QString& estado)
{
  // The code is part of the text shown, so two cities of the same name can be told apart. The list
  // is then placed by the code in the field, which prevails over the choice the reload tried to
  // keep.
  carregaLista(ui->ListaCidade, tabela()->conexao(),
               QStringLiteral("SELECT CODCIDADE, CIDADE || ' - ' || CODCIDADE FROM CIDADES WHERE ESTADO = :PESTADO "
                              "ORDER BY CIDADE"),
               {{QStringLiteral("PESTADO"), estado.trimmed().toUpper()}});
  posicionaLista(ui->ListaCidade, ui->CodCidade->text());
}

void TFCdVende::PConfiguraRede()
{
  const bool rede = m_param.redeMarketing;
  {
    // Rebuilding the list with signals on would run the kind rules, once for the emptied list and
    // again for the choice put back. The choice is carried over by position, and one past the end
    // of a shorter list becomes no choice.
    const QSignalBlocker b(ui->TipoVendedor);
    const int atual = ui->TipoVendedor->currentIndex();
    ui->TipoVendedor->clear();
    ui->TipoVendedor->addItems(FNomesTipo(rede));
    ui->TipoVendedor->setCurrentIndex(atual < ui->TipoVendedor->count() ? atual : -1);
  }
  for (QWidget* w : {static_cast<QWidget*>(ui->LbFornecedor), static_cast<QWidget*>(ui->CodFornec),
                     static_cast<QWidget*>(ui->NomeFornec), static_cast<QWidget*>(ui->BtImportar),
                     static_cast<QWidget*>(ui->LbNiveis), static_cast<QWidget*>(ui->Niveis),
                     static_cast<QWidget*>(ui->BtComissao)})
    w->setVisible(rede);
}

void TFCdVende::PConfiguraPrepostos()
{
  const bool ligados = m_param.usaVendedor2 != u"N";
  if (auto* m = qobject_cast<QStandardItemModel*>(ui->TipoVendedor->model()))
    if (auto* item = m->item(4)) item->setEnabled(ligados);
  if (auto* m = qobject_cast<QStandardItemModel*>(m_pesqTipo->model()))
    if (auto* item = m->item(5)) item->setEnabled(ligados);
  if (!ligados) {
    ui->Links->hide();
    ui->LbLinks->hide();
  }
}

// Goes through all the labels of the panel and sets bold on or off for each, so marks left by
// another kind of person disappear. The state registration is marked for companies only, and the
// password when it is asked of every kind. This is display alone; the refusals are in the checks.
void TFCdVende::PDestacaObrigatorios()
{
  const QString tipo = ui->TipoPessoa->text().trimmed().toUpper();
  QList<QLabel*> marcados = {ui->LbNome, ui->LbTipoPessoa, ui->LbCgcCpf, ui->LbBairro, ui->LbEstado};
  if (tipo == u"J") marcados << ui->LbInscEst;
  if (m_param.controlaVendedorVenda == 1) marcados << ui->LbSenha;
  for (QLabel* l : painelCampos()->findChildren<QLabel*>()) {
    QFont f = l->font();
    f.setBold(marcados.contains(l));
    l->setFont(f);
  }
}

void TFCdVende::PMascaraDocumento(const QString& tipo)
{
  // The digits are taken out first because changing the mask disturbs the text already in the
  // field. They go back in at the end, laid out by the new mask.
  const QString digitos = FSomenteNumeros(ui->CgcCpf->text());
  if (tipo == u"F") ui->CgcCpf->setInputMask(kMascaraCpf);
  else if (tipo == u"J") ui->CgcCpf->setInputMask(kMascaraCnpj);
  else {
    // Without a known kind of person there is no mask, and with it goes the limit it imposed. The
    // maximum of 14, the length of the longer document, is therefore set again.
    ui->CgcCpf->setInputMask(QString());
    ui->CgcCpf->setMaxLength(14);
  }
  ui->CgcCpf->setText(digitos);
}

// An error while asking counts as not being offline, so a failed check does not by itself close
// the buttons for including, altering and deleting.
bool TFCdVende::FOffline()
{
  try {
    TTratamentoOffline t(TConexoesPrograma::get()->CnOrvalis(), true);
    return t.FConexaoServidorAtiva() && !t.FBancoServidor();
  } catch (const EErro&) {
    return false;
  }
}

// ------------------------------------------------------------------ states

void TFCdVende::HabilitaOpcao()
{
  // The base form opens the buttons by its own rules, so the offline restriction has to come after
  // it; the other way round the buttons would be open again.
  TFrmCadastro::HabilitaOpcao();
  if (m_status2) m_status2->clear();
  if (FOffline())
    for (QPushButton* b : {BtInc(), BtAlt(), BtExc()}) b->setEnabled(false);
  PAjustaSatelites();
}

// Applies the offline restriction after the base form has tested the permissions, for the same
// reason as in HabilitaOpcao: whatever the permission opened must be closed again.
void TFCdVende::PTestaPermissao()
{
  TFrmCadastro::PTestaPermissao();
  if (FOffline())
    for (QPushButton* b : {BtAlt(), BtExc()}) b->setEnabled(false);
}

void TFCdVende::PExecutaOpcao()
{
  // Parameters and salespeople are read again before the option starts, so that the rules applied
  // below work with the current values.
  PLeParametros();
  PCarregaVendedores();
  TFrmCadastro::PExecutaOpcao();
  if (m_status2) {
    QFont f = m_status2->font();
    f.setBold(Opcao() == u"I");
    m_status2->setFont(f);
    m_status2->setText(Opcao() == u"I" ? kMsgF9 : QString());
  }
  if (Opcao() == u"I") {
    // The configuration tells the base form not to clear the fields on an inclusion, so it is done
    // here. The starting kind and price level must be set after it, since clearing leaves every
    // list without a choice.
    PCamposLimpa();
    // The code is not typed on an inclusion: TVendedorBO gives it when the record is saved, and
    // FGravaRegistro takes it from there.
    ui->CodVendedor->setEnabled(false);
    ui->TipoVendedor->setCurrentIndex(0);
    ui->PrecoVendedor->setCurrentIndex(0);
    PAjustaTipoVendedor();
    TMessageUtil::PFoco(ui->Nome);
  } else if (Opcao() == u"A" && RegistroSelecionado()) {
    PAjustaTipoVendedor();
    TMessageUtil::PFoco(ui->Nome);
  }
  PConfiguraPrepostos();
  ui->SenhaFarmPop->setEnabled(true);
  PAjustaSatelites();
}

void TFCdVende::PCamposEnabled()
{
  TFrmCadastro::PCamposEnabled();
  // Opening the fields must apply the kind rules without emptying what they hold, so the flag is
  // raised around the call. Its former value is put back, rather than false, because this can run
  // in the middle of a load that still needs it.
  const bool ajustando = m_mostrando;
  m_mostrando = true;
  PAjustaTipoVendedor();
  m_mostrando = ajustando;
  ui->SenhaFarmPop->setEnabled(true);
  // The supplier's name stays enabled although it is not typed: when it receives the focus,
  // eventFilter passes it on to the supplier code.
  ui->NomeFornec->setEnabled(true);
  PAjustaSatelites();
}

// The Farmácia Popular password stays open at rest and in every mode.
// The fields shown again after a search or a cancel: those the parameters or
// the kind of salesperson keep hidden stay hidden, so that no field shows
// without its label.
void TFCdVende::PCamposVisiveis()
{
  QList<QWidget*> ocultos;
  // isHidden tells whether the widget itself was hidden. A field that is merely out of sight
  // because its parent is hidden does not count, and so is not hidden for good below.
  for (QWidget* w : painelCampos()->findChildren<QWidget*>())
    if (w->isHidden()) ocultos << w;
  TFrmCadastro::PCamposVisiveis();
  for (QWidget* w : ocultos) w->hide();
}

void TFCdVende::PCamposNaoEnabled()
{
  TFrmCadastro::PCamposNaoEnabled();
  ui->SenhaFarmPop->setEnabled(true);
  PAjustaSatelites();
}

void TFCdVende::PCamposLimpa()
{
  // With the flag raised, emptying the kind list does not run the kind rules, which would show and
  // hide controls for a kind that is just being wiped.
  m_mostrando = true;
  TFrmCadastro::PCamposLimpa();
  // The mask goes first, so that the document ends up truly empty and the next record starts
  // without the mask of the previous one.
  ui->CgcCpf->setInputMask(QString());
  ui->CgcCpf->clear();
  ui->ListaTipoPessoa->setCurrentIndex(-1);
  ui->TipoPessoa->clear();
  ui->NomeFornec->clear();
  ui->Niveis->setValue(1);
  for (QComboBox* l : painelCampos()->findChildren<QComboBox*>()) l->setCurrentIndex(-1);
  // The document and the kind read from the last record are forgotten as well. They are used to
  // tell whether the document changed and to stand in for a kind missing from the list, and must
  // not speak for another salesperson.
  m_documentoLido.clear();
  m_tipoLido.clear();
  m_mostrando = false;
}

void TFCdVende::PMostraDados()
{
  // From here to the end the values come from the table. The flag keeps the kind rules from
  // clearing fields and the supplier field from looking itself up while the record is only half on
  // screen.
  m_mostrando = true;
  TFrmCadastro::PMostraDados();
  const QString documento = FSomenteNumeros(tabela()->texto(QStringLiteral("CGCCPF")));
  m_documentoLido = tabela()->texto(QStringLiteral("CGCCPF")).trimmed();
  // The kind of person is not a column here; it follows from the number of digits: 11 make a
  // natural person and 14 a company. Any other length gives no kind and no mask.
  const QString tipoPessoa = documento.size() == 11 ? QStringLiteral("F") : documento.size() == 14 ? QStringLiteral("J") : QString();
  ui->TipoPessoa->setText(tipoPessoa);
  ui->ListaTipoPessoa->setCurrentIndex(tipoPessoa == u"F" ? 1 : tipoPessoa == u"J" ? 2 : -1);
  if (tipoPessoa.isEmpty()) ui->CgcCpf->clear();
  else {
    ui->CgcCpf->setInputMask(tipoPessoa == u"F" ? kMascaraCpf : kMascaraCnpj);
    ui->CgcCpf->setText(documento);
  }
  PCarregaCidades(ui->Estado->text());
  posicionaLista(ui->ListaPraca, ui->CodPraca->text());
  posicionaLista(ui->ListaFilial, ui->CodEmpresa->text());
  // The responsible list leaves out the salesperson on screen, so it must be read again for each
  // record, and before its position is set.
  PCarregaVendedores();
  posicionaLista(ui->ListaSupervisor, ui->CodSupervisor->text());
  posicionaLista(ui->ListaResponsavel, ui->CodResponsavel->text());
  for (int i = 1; i <= 10; ++i)
    posicionaLista(painelCampos()->findChild<QComboBox*>(QStringLiteral("ListaRota%1").arg(i)),
                   painelCampos()->findChild<QLineEdit*>(QStringLiteral("CodRota%1").arg(i))->text());
  // The kind's controls as for a choice, keeping the values just read.
  const QString responsavel = ui->CodResponsavel->text();
  const QString links = ui->Links->text();
  const QString fornecedor = ui->CodFornec->text();
  const QString comissao = ui->Comissao->text();
  const QString senha = ui->Senha->text();
  // Even while loading, this call writes 0 into the commission of a supervisor. That is why the
  // values are saved above and put back below: a stored 2,50 is still shown as 2,50.
  PAjustaTipoVendedor();
  ui->CodResponsavel->setText(responsavel);
  ui->Links->setText(links);
  ui->CodFornec->setText(fornecedor);
  ui->Comissao->setText(comissao);
  ui->Senha->setText(senha);
  FValidaFornecedor(false);
  // The number of levels is counted from the stored ones for kind "S" only. It is at least 1 and
  // at most what the field allows, so a supervisor with no levels shows 1; when the count fails
  // the record is still shown, also with 1.
  int niveis = 1;
  if (FTipoAtual() == u"S") {
    try {
      niveis = std::max(1, TVendedorBO(tabela()->conexao()).FQuantidadeNiveis(FCodigoMostrado()));
    } catch (const EErro&) {
    }
  }
  ui->Niveis->setValue(std::min(niveis, ui->Niveis->maximum()));
  m_mostrando = false;
  PAjustaSatelites();
}

// The kind rules: which controls each kind opens, shows and clears.
void TFCdVende::PAjustaTipoVendedor()
{
  const QString tipo = FTipoAtual();
  // Editing: a mode that edits, with the fields open (not while a code is awaited).
  const bool editando = FEditando() && ui->Nome->isEnabled();
  const bool supervisor = tipo == u"S";
  const bool preposto = tipo == u"P";
  const bool prepostosLigados = m_param.usaVendedor2 == u"S";
  // A supervisor has no commission of his own, so it becomes 0. For the other kinds the supplier
  // code is emptied, but only when the user changed the kind, not while a record is loaded.
  if (supervisor) ui->Comissao->setText(textoNumero(0));
  else if (!m_mostrando) ui->CodFornec->clear();
  for (QWidget* w : {static_cast<QWidget*>(ui->LbSupervisor), static_cast<QWidget*>(ui->CodSupervisor),
                     static_cast<QWidget*>(ui->ListaSupervisor)})
    w->setVisible(!supervisor);
  // The responsible salesperson exists just for a helper, kind "P". The fields are enabled apart
  // from being shown, because a record being viewed shows them closed.
  ui->CodResponsavel->setEnabled(preposto && editando);
  ui->ListaResponsavel->setEnabled(preposto && editando);
  for (QWidget* w : {static_cast<QWidget*>(ui->LbResponsavel), static_cast<QWidget*>(ui->CodResponsavel),
                     static_cast<QWidget*>(ui->ListaResponsavel)})
    w->setVisible(preposto);
  ui->Links->setVisible(prepostosLigados && tipo == u"V");
  ui->LbLinks->setVisible(prepostosLigados && tipo == u"V");
  ui->Links->setEnabled(editando && tipo == u"V");
  // After a change made by the user, the responsible salesperson and the number of links belong to
  // the kind just left, and would otherwise be saved with the new one.
  if (!m_mostrando) {
    ui->CodResponsavel->clear();
    ui->Links->clear();
  }
  // With the password required for every kind, every kind can type it.
  const bool senhaAberta = tipo == u"V" || tipo == u"C" || m_param.controlaVendedorVenda == 1;
  ui->Senha->setEnabled(senhaAberta && editando);
  ui->LbSenha->setEnabled(senhaAberta && editando);
  ui->Comissao->setEnabled(editando && !supervisor && tipo != u"R");
  for (QWidget* w : {static_cast<QWidget*>(ui->Niveis), static_cast<QWidget*>(ui->BtComissao),
                     static_cast<QWidget*>(ui->CodFornec), static_cast<QWidget*>(ui->BtImportar)})
    w->setEnabled(supervisor && editando);
  // The supplier and level controls follow the kind from here on, whatever visibility
  // PConfiguraRede gave them at the start: shown for a supervisor, hidden for the rest.
  if (supervisor) {
    for (QWidget* w : {static_cast<QWidget*>(ui->LbFornecedor), static_cast<QWidget*>(ui->CodFornec),
                       static_cast<QWidget*>(ui->NomeFornec), static_cast<QWidget*>(ui->BtImportar)})
      w->setVisible(true);
    for (QWidget* w : {static_cast<QWidget*>(ui->LbNiveis), static_cast<QWidget*>(ui->Niveis),
                       static_cast<QWidget*>(ui->BtComissao)})
      w->setVisible(Opcao() != u"I");  // a new salesperson has no levels yet
  } else {
    for (QWidget* w : {static_cast<QWidget*>(ui->LbFornecedor), static_cast<QWidget*>(ui->CodFornec),
                       static_cast<QWidget*>(ui->NomeFornec), static_cast<QWidget*>(ui->BtImportar),
                       static_cast<QWidget*>(ui->LbNiveis), static_cast<QWidget*>(ui->Niveis),
                       static_cast<QWidget*>(ui->BtComissao)})
      w->setVisible(false);
    ui->Niveis->setValue(1);
    if (!m_mostrando) ui->CodFornec->clear();
    // Kind "C" cannot be saved without a password, so the focus goes straight to it.
    if (editando && !m_mostrando && tipo == u"C") TMessageUtil::PFoco(ui->Senha);
    if (Opcao() == u"I" && !m_mostrando && tipo != u"C") ui->Senha->clear();
  }
}

bool TFCdVende::FValidaChave()
{
  // The always-open Farmácia Popular password must not make a typed code look
  // like a record already open for alteration.
  bool r = false;
  {
    // Nome being closed while the password is open is the state of a form still waiting for a
    // code. The password is closed just for the base check and opened again right after it.
    const bool senhaAberta = ui->SenhaFarmPop->isEnabled() && !ui->Nome->isEnabled();
    if (senhaAberta) ui->SenhaFarmPop->setEnabled(false);
    r = TFrmCadastro::FValidaChave();
    if (senhaAberta) ui->SenhaFarmPop->setEnabled(true);
  }
  // A closed code field after the check means the record was taken for alteration. Only now are
  // the fields open, so the kind rules have to run again to close those the kind does not use.
  if (Opcao() == u"A" && !ui->CodVendedor->isEnabled()) {
    PAjustaTipoVendedor();
    TMessageUtil::PFoco(ui->Nome);
  }
  if (Opcao() == u"C" && RegistroSelecionado()) PTestaPermissao();
  PAjustaSatelites();
  return r;
}

bool TFCdVende::FValidaCodigo() { return FValidaChave(); }

// ------------------------------------------------------------------ field checks

bool TFCdVende::FValidaCnpjCpf()
{
  if (!ui->CgcCpf->isEnabled()) return true;
  const QString digitos = semPontuacao(ui->CgcCpf->text()).trimmed();
  if (digitos.isEmpty()) return FRecusa(ui->CgcCpf, QStringLiteral("O CNPJ/CPF não pode ficar em branco!"));
  QString tipo = ui->TipoPessoa->text().trimmed().toUpper();
  // Caught before the check digits, so that a half-typed number gets a message of its own: with
  // "F" anything under 11 characters is incomplete, and with "J" anything under 14.
  if ((tipo == u"F" && digitos.size() < 11) || (tipo == u"J" && digitos.size() < 14))
    return FRecusaCaixa(ui->CgcCpf, QStringLiteral("Atenção"), QStringLiteral("CNPJ/CPF incompleto!"));
  // A complete number decides the kind of person, whatever was chosen: 11 digits select "F" and 14
  // select "J". The list, the mask and the bold labels are brought into line with it.
  if (digitos.size() == 11 || digitos.size() == 14) {
    tipo = digitos.size() == 11 ? QStringLiteral("F") : QStringLiteral("J");
    ui->TipoPessoa->setText(tipo);
    const QSignalBlocker b(ui->ListaTipoPessoa);
    ui->ListaTipoPessoa->setCurrentIndex(tipo == u"F" ? 1 : 2);
    PMascaraDocumento(tipo);
    PDestacaObrigatorios();
  }
  if (tipo == u"F" && !FValidaCpfCnpj(digitos, QStringLiteral("F")))
    return FRecusaCaixa(ui->CgcCpf, QStringLiteral("Atenção"), QStringLiteral("CPF Inválido!"));
  if (tipo == u"J" && !FValidaCpfCnpj(digitos, QStringLiteral("J")))
    return FRecusaCaixa(ui->CgcCpf, QStringLiteral("Atenção"), QStringLiteral("CNPJ Inválido!"));
  // On an alteration the search for duplicates runs just when the digits differ from those read.
  // Otherwise the query would find the record itself and refuse an unchanged document.
  const bool confere = Opcao() == u"I" || (Opcao() == u"A" && digitos != FSomenteNumeros(m_documentoLido));
  if (!confere) return true;
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT VENDEND.CGCCPF FROM VENDEND WHERE VENDEND.CGCCPF = :PCGCCPF"));
  q.ParamByName(QStringLiteral("PCGCCPF")).setAsString(digitos);
  q.Open();
  if (q.IsEmpty()) return true;
  TMessageUtil::FAlerta(QStringLiteral("CPF/CNPJ já cadastrado!"));
  // The parameter turns the duplicate into a mere warning: the message has been shown and the
  // check still passes.
  if (m_param.soAvisaDocumento) return true;
  TMessageUtil::PFoco(ui->CgcCpf);
  return false;
}

bool TFCdVende::FValidaNome()
{
  if (!ui->Nome->isEnabled() || !ui->Nome->text().trimmed().isEmpty()) return true;
  return FRecusa(ui->Nome, QStringLiteral("O nome do vendedor não pode ficar em branco!"));
}

bool TFCdVende::FValidaTipoPessoa()
{
  if (!ui->TipoPessoa->isEnabled()) return true;
  const QString tipo = ui->TipoPessoa->text().trimmed().toUpper();
  // When the focus has just moved to the list beside it, an empty or wrong letter is tolerated,
  // since the user is about to choose there.
  const bool naLista = QApplication::focusWidget() == ui->ListaTipoPessoa;
  if (tipo.isEmpty()) {
    if (naLista) return true;
    return FRecusaCaixa(ui->TipoPessoa, QStringLiteral("Atenção"), QStringLiteral("Tipo de pessoa não pode ficar em branco!"));
  }
  if (tipo == u"F" || tipo == u"J") {
    const QSignalBlocker b(ui->ListaTipoPessoa);
    ui->ListaTipoPessoa->setCurrentIndex(tipo == u"F" ? 1 : 2);
    PMascaraDocumento(tipo);
    // Left for its list, the kind goes on to its document.
    if (naLista || QApplication::focusWidget() == ui->TipoPessoa) TMessageUtil::PFoco(ui->CgcCpf);
    return true;
  }
  if (!naLista) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"), QStringLiteral("Tipo de pessoa inválido!"));
    ui->ListaTipoPessoa->setCurrentIndex(-1);
    ui->TipoPessoa->clear();
    TMessageUtil::PFoco(ui->TipoPessoa);
  }
  // The check passes even when a wrong letter was refused, as the field has been emptied and has
  // the focus again. FValidaTudo makes up for this by also asking that the field is not empty, so
  // the record is not saved without a kind of person.
  return true;
}

bool TFCdVende::FValidaCidade()
{
  if (!ui->CodCidade->isEnabled()) return true;
  const QString t = ui->CodCidade->text().trimmed();
  if (t.isEmpty()) return true;
  // The typed code is padded and written back before the search, so "123" becomes "00123" on
  // screen too. The query asks for code and state together: an existing city of another state is
  // refused like an unknown one.
  const QString codigo = FZeroEsquerda(t, 5);
  ui->CodCidade->setText(codigo);
  const QString achada = FBuscaValorCampo(QStringLiteral("CIDADES"), QStringLiteral("CODCIDADE"), tabela()->conexao(),
                                          QStringLiteral("CODCIDADE = :PCODCIDADE AND ESTADO = :PESTADO"),
                                          {{QStringLiteral("PCODCIDADE"), codigo},
                                           {QStringLiteral("PESTADO"), ui->Estado->text().trimmed().toUpper()}});
  if (achada.trimmed().isEmpty()) return FRecusa(ui->CodCidade, QStringLiteral("Código da cidade não cadastrado!"), true);
  PCarregaCidades(ui->Estado->text());
  return true;
}

bool TFCdVende::FValidaEstado()
{
  if (!ui->Estado->isEnabled()) return true;
  const QString uf = ui->Estado->text().trimmed().toUpper();
  if (uf.isEmpty()) return FRecusaCaixa(ui->Estado, QStringLiteral("Alerta"), QStringLiteral("O estado não pode ficar em branco."));
  const QString achado = FBuscaValorCampo(QStringLiteral("ESTADOS"), QStringLiteral("ESTADO"), tabela()->conexao(),
                                          QStringLiteral("ESTADO = :PESTADO"), {{QStringLiteral("PESTADO"), uf}});
  if (achado.trimmed().isEmpty())
    return FRecusaCaixa(ui->Estado, QStringLiteral("Alerta"), QStringLiteral("O estado não está cadastrado."), true);
  return true;
}

bool TFCdVende::FValidaComissao()
{
  // A closed field passes, which covers the kinds that have no commission to type. An empty one
  // reads as 0 and passes as well.
  if (!ui->Comissao->isEnabled() || numero(ui->Comissao->text()) >= 0) return true;
  return FRecusa(ui->Comissao, QStringLiteral("Comissão não pode ser menor que zero!"), true);
}

bool TFCdVende::FValidaInscEst()
{
  if (!ui->InscEst->isEnabled()) return true;
  const QString ie = ui->InscEst->text().trimmed().toUpper();
  // The exemptions come first: a text containing "ISENT" and a natural person need no further
  // check. After them the state is required, because the rule for the number depends on it.
  if (ie.contains(QStringLiteral("ISENT"))) return true;
  if (ui->TipoPessoa->text().trimmed().toUpper() == u"F") return true;
  if (ui->Estado->text().trimmed().isEmpty()) return FValidaEstado();
  if (ie.isEmpty()) {
    // bloqueiaIe decides between refusing a blank registration and merely warning about it.
    if (m_param.bloqueiaIe)
      return FRecusaCaixa(ui->InscEst, QStringLiteral("Atenção"), QStringLiteral("Inscrição estadual não pode ficar em branco!"));
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                          QStringLiteral("Atenção: Inscrição estadual está em branco!"));
    return true;
  }
  if (FInscricaoValida(ie, ui->Estado->text())) return true;
  TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                        QStringLiteral("Inscrição estadual inválida para o estado!"));
  TMessageUtil::PFoco(ui->InscEst);
  // The message and the return of the focus happen in both cases. Only with bloqueiaIe is the
  // number also emptied and the save stopped; without it the user may go on with a number that
  // does not match the state.
  if (!m_param.bloqueiaIe) return true;
  ui->InscEst->clear();
  return false;
}

bool TFCdVende::FValidaFilial()
{
  if (!ui->CodEmpresa->isEnabled()) return true;
  const QString t = ui->CodEmpresa->text().trimmed();
  if (t.isEmpty()) return true;
  const QString codigo = FZeroEsquerda(t, 2);
  ui->CodEmpresa->setText(codigo);
  const QString achada = FBuscaValorCampo(QStringLiteral("FILIAIS"), QStringLiteral("CODEMPRESA"), tabela()->conexao(),
                                          QStringLiteral("CODEMPRESA = :PCodEmpresa"), {{QStringLiteral("PCodEmpresa"), codigo}});
  if (achada.trimmed().isEmpty()) return FRecusa(ui->CodEmpresa, QStringLiteral("Filial não cadastrada!"), true);
  posicionaLista(ui->ListaFilial, codigo);
  return true;
}

bool TFCdVende::FValidaBairro()
{
  if (!ui->Bairro->isEnabled() || !ui->Bairro->text().trimmed().isEmpty()) return true;
  return FRecusa(ui->Bairro, QStringLiteral("O bairro é obrigatório!"));
}

bool TFCdVende::FValidaHoraIni()
{
  if (!ui->HoraIni->isEnabled()) return true;
  // FHoraValida gives back the time in the form to show, or an empty text when it refuses it. The
  // field is rewritten with the result, so what is saved later is the accepted form.
  const QString h = FHoraValida(ui->HoraIni->text());
  if (h.isEmpty()) return FRecusa(ui->HoraIni, QStringLiteral("Horário de inínio de almoço inválido!"));
  ui->HoraIni->setText(h);
  return true;
}

bool TFCdVende::FValidaHoraFim()
{
  if (!ui->HoraFim->isEnabled()) return true;
  const QString h = FHoraValida(ui->HoraFim->text());
  if (h.isEmpty()) return FRecusa(ui->HoraFim, QStringLiteral("Horário do fim de almoço inválido!"));
  ui->HoraFim->setText(h);
  return true;
}

bool TFCdVende::FValidaEmail()
{
  if (!ui->Email->isEnabled()) return true;
  const QString e = ui->Email->text().trimmed();
  if (e.isEmpty() || TFuncoesTexto::FValidaEmail(e)) return true;
  return FRecusa(ui->Email, QStringLiteral("O e-mail informado não é válido ou possui caracteres especiais."));
}

bool TFCdVende::FValidaCodBarras()
{
  if (!ui->CodBarras->isEnabled()) return true;
  const QString c = ui->CodBarras->text().trimmed();
  if (c.isEmpty()) return true;
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT CODVENDEDOR FROM VENDEND WHERE CODBARRASVEND = :PCODBARRASVEND"));
  q.ParamByName(QStringLiteral("PCODBARRASVEND")).setAsString(c);
  q.Open();
  // All matching rows are looked at, because the salesperson's own record is normally among them
  // on an alteration and must not count as a duplicate. On an inclusion no code is shown, so any
  // row found refuses the bar code.
  for (; !q.Eof(); q.Next())
    if (q.Fields(0).AsString().trimmed() != FCodigoMostrado())
      return FRecusa(ui->CodBarras, QStringLiteral("Código de barras já cadastrado."), true);
  return true;
}

bool TFCdVende::FValidaPraca()
{
  if (!ui->CodPraca->isEnabled()) return true;
  const QString t = ui->CodPraca->text().trimmed();
  if (t.isEmpty()) return true;
  const QString codigo = FZeroEsquerda(t, 4);
  ui->CodPraca->setText(codigo);
  const QString achada = FBuscaValorCampo(QStringLiteral("PRACTRA"), QStringLiteral("CODPRACA"), tabela()->conexao(),
                                          QStringLiteral("CODPRACA = :PCODPRACA"), {{QStringLiteral("PCODPRACA"), codigo}});
  if (achada.trimmed().isEmpty()) return FRecusa(ui->CodPraca, QStringLiteral("Código da praça não está cadastrado!"), true);
  posicionaLista(ui->ListaPraca, codigo);
  // After a valid place the focus skips ahead to the commission. When the user is on the OK
  // button, moving the focus would take it away from the very button in use.
  if (QApplication::focusWidget() != BtOk()) TMessageUtil::PFoco(ui->Comissao);
  return true;
}

bool TFCdVende::FValidaRota(int indice)
{
  auto* cod = painelCampos()->findChild<QLineEdit*>(QStringLiteral("CodRota%1").arg(indice));
  if (!cod || !cod->isEnabled()) return true;
  const QString t = cod->text().trimmed();
  if (t.isEmpty()) return true;
  const QString codigo = FZeroEsquerda(t, 5);
  cod->setText(codigo);
  const QString achada = FBuscaValorCampo(QStringLiteral("ROTAS"), QStringLiteral("CODROTA"), tabela()->conexao(),
                                          QStringLiteral("CODROTA = :PCODROTA"), {{QStringLiteral("PCODROTA"), codigo}});
  // An unknown route is reported and emptied, and the check still passes. That is enough here
  // because a route is optional, and the empty field left behind is a valid value.
  if (achada.trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Rota não cadastrada!"));
    cod->clear();
    TMessageUtil::PFoco(cod);
  }
  return true;
}

bool TFCdVende::FValidaSupervisor()
{
  if (!ui->CodSupervisor->isEnabled()) return true;
  const QString t = ui->CodSupervisor->text().trimmed();
  if (t.isEmpty()) return true;
  const QString codigo = FZeroEsquerda(t, 4);
  ui->CodSupervisor->setText(codigo);
  // The code is looked for in the loaded list and not in the table, so only the kinds "S" and "R"
  // are accepted. As with the routes, a wrong code is emptied and the check passes, the supervisor
  // being optional here.
  if (ui->ListaSupervisor->findData(codigo) < 0) {
    TMessageUtil::FAlerta(QStringLiteral("Supervisor não cadastrado!"));
    ui->CodSupervisor->clear();
    TMessageUtil::PFoco(ui->CodSupervisor);
  } else {
    posicionaLista(ui->ListaSupervisor, codigo);
  }
  return true;
}

bool TFCdVende::FValidaResponsavel()
{
  if (!ui->CodResponsavel->isEnabled()) return true;
  const QString t = ui->CodResponsavel->text().trimmed();
  if (t.isEmpty()) return true;
  const QString codigo = FZeroEsquerda(t, 4);
  ui->CodResponsavel->setText(codigo);
  // The free links are tested before the code is searched in the list; that routine shows its own
  // message and empties the field, so nothing more is said here.
  if (!FLinksDisponiveis()) return false;
  if (ui->ListaResponsavel->findData(codigo) < 0)
    return FRecusa(ui->CodResponsavel, QStringLiteral("Vendedor não cadastrado!"), true);
  posicionaLista(ui->ListaResponsavel, codigo);
  return true;
}

// Checks that the responsible salesperson can still take a helper. It passes at once when there is
// no responsible or the kind is not "P". It runs on choosing from the list, on checking the field
// and again before saving, since the links may have been used up in between.
bool TFCdVende::FLinksDisponiveis()
{
  const QString responsavel = ui->CodResponsavel->text().trimmed();
  if (responsavel.isEmpty() || FTipoAtual() != u"P") return true;
  const QString codigo = FZeroEsquerda(responsavel, 4);
  const TPrepostoLinks r = TVendedorBO(tabela()->conexao()).FLinksDisponiveis(codigo, FCodigoMostrado());
  if (r.disponivel) return true;
  // The name in the message comes from the list when the code is there, and otherwise from the
  // result of the check, so a code missing from the list is still named.
  const int i = ui->ListaResponsavel->findData(codigo);
  const QString nome = i >= 0 ? ui->ListaResponsavel->itemText(i) : r.nomeResponsavel;
  return FRecusa(ui->CodResponsavel,
                 QStringLiteral("O vendedor ") + codigo + QStringLiteral(" - ") + nome +
                   QStringLiteral(" não possui links disponíveis para um novo cadastro de presposto."),
                 true);
}

bool TFCdVende::FValidaFornecedor(bool comEnter)
{
  // Enter on an empty field opens the supplier search, unless FPesqFornece is set. The search
  // leaves its choice in the global VCodFornecPesq, and the text is read again below so that the
  // chosen code passes through the same check as a typed one.
  if (comEnter && ui->CodFornec->text().trimmed().isEmpty() && !FPesqFornece) {
    TFPesqFornece::FPesquisa();
    ui->CodFornec->setText(VCodFornecPesq.trimmed());
  }
  const QString t = ui->CodFornec->text().trimmed();
  if (t.isEmpty()) {
    ui->NomeFornec->clear();
    return true;
  }
  const QString codigo = FZeroEsquerda(t, 6);
  ui->CodFornec->setText(codigo);
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT NOME FROM FORNECE WHERE CODFORNEC = :PCODFORNEC"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Código do fornecedor não cadastrado!"));
    ui->CodFornec->clear();
    ui->NomeFornec->clear();
    // This also runs while a record is merely shown, when the field may be hidden or closed; the
    // focus is moved only if the field can take it.
    if (ui->CodFornec->isVisible() && ui->CodFornec->isEnabled()) TMessageUtil::PFoco(ui->CodFornec);
    return false;
  }
  ui->NomeFornec->setText(q.Fields(0).AsString().trimmed());
  return true;
}

// The city is chosen among the cities of the typed state: entering its code
// or its list with a state not registered (or, for the list, no state at
// all) sends the user back to the state.
void TFCdVende::PConfereEstadoDaCidade(bool naLista)
{
  const QString uf = ui->Estado->text().trimmed().toUpper();
  if (uf.isEmpty()) {
    if (naLista) {
      TMessageUtil::FAlerta(QStringLiteral("O estado não pode ficar em branco!"));
      TMessageUtil::PFoco(ui->Estado);
    }
    return;
  }
  const QString achado = FBuscaValorCampo(QStringLiteral("ESTADOS"), QStringLiteral("ESTADO"), tabela()->conexao(),
                                          QStringLiteral("ESTADO = :PESTADO"), {{QStringLiteral("PESTADO"), uf}});
  if (!achado.trimmed().isEmpty()) return;
  TMessageUtil::FAlerta(QStringLiteral("O estado não está cadastrado!"));
  ui->Estado->clear();
  TMessageUtil::PFoco(ui->Estado);
}

// The postal code is typed in its mask; the value kept is its digits.
void TFCdVende::PMascaraCep()
{
  const QString digitos = FSomenteNumeros(ui->Cep->text());
  if (ui->Cep->inputMask().isEmpty()) ui->Cep->setInputMask(QStringLiteral("99999-999;_"));
  ui->Cep->setText(digitos);
}

bool TFCdVende::FValidaCep()
{
  const QString digitos = FSomenteNumeros(ui->Cep->text());
  if (digitos.isEmpty()) return FRecusa(ui->Cep, QStringLiteral("O CEP não pode ficar em branco."));
  if (digitos.size() != 8) return FRecusa(ui->Cep, QStringLiteral("Preencha todos os dígitos do CEP."));
  ui->Cep->setText(digitos);
  // The address is looked up just when street, district, state and city are all still missing, so
  // that correcting the postal code never overwrites an address already typed.
  if (ui->Endereco->text().trimmed().isEmpty() && ui->Bairro->text().trimmed().isEmpty() &&
      ui->Estado->text().trimmed().isEmpty() &&
      (ui->ListaCidade->currentIndex() < 0 || ui->CodCidade->text().trimmed().isEmpty())) {
    try {
      // With true the search passes table errors on instead of reporting them, so the user gets
      // one message, the one below, and the check fails.
      PBuscaCep(true);
    } catch (const EErro& e) {
      TMessageUtil::FErro(QStringLiteral("Houve um problema ao validar o CEP.\r") + e.mensagem() +
                          QStringLiteral("\r") + e.nomeClasse());
      return false;
    }
  }
  return true;
}

bool TFCdVende::FValidaRedeSupervisor()
{
  const QString supervisor = ui->CodSupervisor->text().trimmed();
  if (supervisor.isEmpty()) return true;
  // A supervisor may not sit below the salesperson he supervises: if A already supervises B, B
  // cannot be chosen as the supervisor of A, or the chain would close on itself.
  if (TVendedorBO(tabela()->conexao()).FCadeiaAceita(supervisor, FCodigoMostrado())) return true;
  TMessageUtil::FInformacao(QStringLiteral("O supervisor selecionado não pode estar contido na rede deste vendedor!"));
  ui->CodSupervisor->clear();
  TMessageUtil::PFoco(ui->CodSupervisor);
  return false;
}

bool TFCdVende::FValidaTudo()
{
  // A deletion needs nothing but a valid code; the contents of the other fields do not matter
  // then.
  if (Opcao() == u"E") return FValidaChave();
  // The checks run in this order and stop at the first failure. Each one shows its own message and
  // places the focus, so the user sees one problem at a time.
  const std::function<bool()> checagens[] = {
    [this] { return FValidaCnpjCpf(); },  [this] { return FValidaChave(); },   [this] { return FValidaNome(); },
    [this] { return FValidaTipoPessoa() && !ui->TipoPessoa->text().trimmed().isEmpty(); },
    [this] { return FValidaCidade(); },   [this] { return FValidaEstado(); },  [this] { return FValidaComissao(); },
    [this] { return FValidaInscEst(); },  [this] { return FValidaFilial(); },  [this] { return FValidaBairro(); },
    [this] { return FValidaHoraIni(); },  [this] { return FValidaHoraFim(); }, [this] { return FValidaEmail(); },
    [this] { return FValidaCodBarras(); }};
  for (const auto& c : checagens)
    if (!c()) return false;
  // These two rules apply to the network mode only: the chain of supervisors, and a supplier for
  // each supervisor.
  if (m_param.redeMarketing) {
    if (!FValidaRedeSupervisor()) return false;
    if (FTipoAtual() == u"S" && ui->CodFornec->text().trimmed().isEmpty())
      return FRecusa(ui->CodFornec, QStringLiteral("Fornecedor não pode ficar em branco!"));
  }
  if (!FLinksDisponiveis()) return false;
  if (FTipoAtual() == u"P" && ui->CodResponsavel->text().trimmed().isEmpty())
    return FRecusa(ui->CodResponsavel, QStringLiteral("O campo Vendedor Responsável não pode ficar vazio."));
  // The password is required for kind "C", and for all kinds when controlaVendedorVenda is 1.
  // PAjustaTipoVendedor opens the field under those same conditions, so it is not demanded where
  // it cannot be typed.
  const bool senhaVazia = ui->Senha->text().trimmed().isEmpty();
  if (senhaVazia && (FTipoAtual() == u"C" || m_param.controlaVendedorVenda == 1))
    return FRecusa(ui->Senha, QStringLiteral("A senha não pode ficar em branco."));
  return true;
}

// ------------------------------------------------------------------ saving and deletion

QVariantMap TFCdVende::FValoresCampos()
{
  QVariantMap v = TFrmCadastro::FValoresCampos();
  // The key is not one of the values to write: an inclusion gets its code from TVendedorBO, and an
  // alteration passes it separately.
  v.remove(QStringLiteral("CODVENDEDOR"));
  const QString tipo = FTipoAtual();
  // The password is kept for the kinds that type it; empty for the others.
  const bool senhaAberta = tipo == u"V" || tipo == u"C" || m_param.controlaVendedorVenda == 1;
  if (!senhaAberta) v.insert(QStringLiteral("SENHATRANSF"), QString());
  // With the parameter off the field is hidden, so its column is left out of the values rather
  // than written from a field the user cannot see.
  if (!m_param.farmaciaPopular) v.remove(QStringLiteral("SENHAFARMPOP"));
  if (ui->PrecoVendedor->currentIndex() < 0) v.remove(QStringLiteral("PRECOVENDEDOR"));
  if (tipo != u"P") v.insert(QStringLiteral("CODVENDEDORRESPONSAVEL"), QString());
  // The supervisor field is hidden for this kind, so a code left in it from before the change of
  // kind must not be saved.
  if (tipo == u"S") v.insert(QStringLiteral("CODSUPERVISOR"), QString());
  const QString responsavel = ui->CodResponsavel->text().trimmed();
  if (!responsavel.isEmpty()) v.insert(QStringLiteral("CODVENDEDORRESPONSAVEL"), FZeroEsquerda(responsavel, 4));
  // Empty texts are stored as nulls, as the register always did.
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.value().typeId() == QMetaType::QString && it.value().toString().isEmpty()) it.value() = QVariant();
  return v;
}

// Writes the record and makes it the current one of the table. A failure is shown and gives false,
// with the table left where it was. Database errors are translated for the user, while other
// errors carry their own message.
bool TFCdVende::FGravaRegistro(const QString& acao)
{
  QString codigo = FCodigoMostrado();
  try {
    TVendedorBO bo(tabela()->conexao());
    if (acao == u"I") {
      // The code given by the inclusion replaces the one from the screen, which is empty at this
      // point. The search after the refresh needs it to find the new record.
      codigo = bo.FIncluir(FValoresCampos());
    } else if (acao == u"A") {
      // Supervisors and network heads carry their levels.
      const QString tipo = FTipoAtual();
      bo.PAlterar(codigo, FValoresCampos(), tipo == u"S" || tipo == u"R");
    } else {
      return false;
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro((acao == u"I" ? QStringLiteral("Ocorreu um erro durante a inclusão:")
                                      : QStringLiteral("Ocorreu um erro durante a alteração:")) +
                        u'\n' + (dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem()));
    return false;
  }
  tabela()->Refresh();
  tabela()->Locate(QVariantList{codigo});
  return true;
}

// Deletes the current record of the table, or offers something else: links to other records refuse
// it, and existing movements offer deactivation instead. daGrade tells that the call came from the
// search grid, in which case the state of the form is left alone.
void TFCdVende::PExclui(bool daGrade)
{
  if (tabela()->IsEmpty() || tabela()->RecNo() < 0) return;
  const QString codigo = tabela()->texto(QStringLiteral("CODVENDEDOR")).trimmed();
  TVendedorBO bo(tabela()->conexao());
  bool excluido = false;
  try {
    const QString vinculos = bo.FMotivoVinculos(codigo);
    if (!vinculos.isEmpty()) {
      TMessageUtil::FAlerta(vinculos);
      if (!daGrade) BtCancelarClick();
      return;
    }
    const QStringList movimentos = bo.FMovimentos(codigo);
    if (!movimentos.isEmpty()) {
      // With movements the record is not deleted whatever the answer: yes deactivates the
      // salesperson and no leaves him as he was. Both answers end here.
      if (TMessageUtil::FConfirmacao(QStringLiteral("Processo abortado. Existe(m) ") + movimentos.join(QStringLiteral(", ")) +
                                     QStringLiteral(" para este vendedor, deseja desativa-lo? ")))
        bo.PDesativar(codigo);
      tabela()->Refresh();
      if (daGrade) return;
      BtCancelarClick();
      // From the form, the deletion mode is opened again after the cancel, so the user can go on
      // with another code.
      setOpcao(QStringLiteral("E"));
      PExecutaOpcao();
      return;
    }
    if (TMessageUtil::FConfirmacao(QStringLiteral("Confirma a exclusão deste vendedor?"))) {
      bo.PExcluir(codigo);
      excluido = true;
    }
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Ocorreu um erro durante a exclusão:") + u'\n' +
                        (dynamic_cast<const EBancoDados*>(&e) ? FTraduzErroBanco(e) : e.mensagem()));
  }
  tabela()->Refresh();
  if (daGrade) return;
  // The record was neither deleted nor lost, because the user said no or an error came up, so it
  // is shown again. Locate is asked last, once it is known that the record should still be there.
  if (RegistroSelecionado() && !excluido && tabela()->Locate(QVariantList{codigo})) {
    Voltacons();
    return;
  }
  if (RegistroSelecionado()) {
    BtCancelarClick();
    return;
  }
  PExecutaOpcao();
}

// Removes the commission levels created during an edit that is being given up. On an inclusion
// there is usually no code yet, and then there is nothing to remove.
void TFCdVende::PCancelaNiveis()
{
  if (Opcao() != u"I" && Opcao() != u"A") return;
  const QString codigo = FCodigoMostrado();
  if (codigo.isEmpty()) return;
  try {
    TVendedorBO bo(tabela()->conexao());
    // Supervisors and network heads keep their levels.
    const QString gravado = bo.FTipoGravado(codigo);
    if (gravado == u"S" || gravado == u"R") return;
    bo.PExcluiNiveis(codigo);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
}

void TFCdVende::Voltacons()
{
  // The row counts only while the search panel is open. With -1 the rest is the base form's return
  // to the current record of the table.
  const int linha = m_painelPesquisa->isVisible() ? m_gradePesq->registroAtual() : -1;
  if (linha >= 0) {
    const QString codigo = m_resultado->valor(linha, QStringLiteral("CODVENDEDOR")).toString().trimmed();
    tabela()->Refresh();
    // The result of the search is a copy and may be older than the table. If the record was
    // deleted meanwhile, the message is shown and the panel stays open for another choice.
    if (!tabela()->Locate(QVariantList{codigo})) {
      TMessageUtil::FAlerta(QStringLiteral("Este registro foi excluído por outro usuário."));
      return;
    }
    m_painelPesquisa->hide();
    m_pesqNome->clear();
  }
  TFrmCadastro::Voltacons();
  // The read-only view of a chosen row is left with "Voltar" (or Esc), which
  // stays on screen; Cancel stays closed as it was when the search opened.
  BtVoltar()->show();
  BtVoltar()->setEnabled(true);
  BtCancelar()->setEnabled(false);
  if (m_param.redeMarketing) ui->BtImportar->show();
  PAjustaSatelites();
}

bool TFCdVende::FTeclaEsc()
{
  // The levels are cleaned first, while the mode is still the edit. With the search panel open,
  // Esc closes it and goes back, and the base form does not handle the key a second time.
  if (FEditando()) PCancelaNiveis();
  if (m_painelPesquisa->isVisible()) {
    PFechaPesquisa();
    BtVoltarClick();
    return true;
  }
  return TFrmCadastro::FTeclaEsc();
}

void TFCdVende::showEvent(QShowEvent* evento)
{
  TFrmCadastro::showEvent(evento);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Leaving them out reports the use of the window when the program shows it and not
  // each time it reappears.
  if (!evento->spontaneous()) TThreadDataAnalyticsRest::enviarRotina(windowTitle());
  // Inside the main window's area this window is activated through its frame
  // (the main window itself stays the active one): the frame's activation
  // re-reads the lists as the activation of a window of its own does.
  QWidget* moldura = parentWidget();
  while (moldura && !qobject_cast<QMdiSubWindow*>(moldura)) moldura = moldura->parentWidget();
  // The window can be shown many times inside the same frame. Remembering the frame keeps it from
  // being connected again, which would reload the places once per connection on each activation.
  if (moldura && moldura != m_molduraLigada) {
    m_molduraLigada = moldura;
    connect(static_cast<QMdiSubWindow*>(moldura), &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates antes, Qt::WindowStates agora) {
              // Reacts only to the step from inactive to active; other state changes, such as
              // maximising an active window, would reload the list for nothing.
              if (!(antes & Qt::WindowActive) && (agora & Qt::WindowActive)) PRecarregaPracas();
            });
  }
}

void TFCdVende::changeEvent(QEvent* evento)
{
  TFrmCadastro::changeEvent(evento);
  // Covers the window when it stands on its own; inside the main window the signal of the frame,
  // connected in showEvent, does this work.
  if (evento->type() == QEvent::ActivationChange && isActiveWindow()) PRecarregaPracas();
}

// Work places added meanwhile in another window ("Inclui Praça") are offered
// when this one is active again.
void TFCdVende::PRecarregaPracas()
{
  // Activation events can arrive while the table is not open, and then there is nothing to
  // refresh. Errors are kept quiet below because this runs on a mere change of window, without the
  // user having asked for anything.
  if (!tabela()->Active()) return;
  try {
    carregaLista(ui->ListaPraca, tabela()->conexao(), kSqlPracas);
    posicionaLista(ui->ListaPraca, ui->CodPraca->text());
  } catch (const EErro&) {
  }
}

bool TFCdVende::FTeclaF9()
{
  // The key has a use here on an inclusion only, as the hint in the status bar says. False tells
  // the caller that it was not handled.
  if (Opcao() != u"I") return false;
  TMessageUtil::PFoco(ui->Cep);
  return true;
}

// Up inside the price-level and person-kind lists walks their items.
bool TFCdVende::FTeclaAcima()
{
  const QWidget* f = focusWidget();
  if (f == ui->PrecoVendedor || f == ui->ListaTipoPessoa) return false;
  return TFrmCadastro::FTeclaAcima();
}

// The code field a lookup list writes into; null for the other lists.
QLineEdit* TFCdVende::codigoDaLista(const QComboBox* lista) const
{
  if (lista == ui->ListaCidade) return ui->CodCidade;
  if (lista == ui->ListaPraca) return ui->CodPraca;
  if (lista == ui->ListaFilial) return ui->CodEmpresa;
  if (lista == ui->ListaSupervisor) return ui->CodSupervisor;
  if (lista == ui->ListaResponsavel) return ui->CodResponsavel;
  if (lista == ui->ListaTipoPessoa) return ui->TipoPessoa;
  // "ListaRota" has nine letters, so mid(9) leaves the number: "ListaRota10" leads to "CodRota10".
  // The names in the form file must keep this pattern.
  if (lista && lista->objectName().startsWith(u"ListaRota"))
    return painelCampos()->findChild<QLineEdit*>(QStringLiteral("CodRota") + lista->objectName().mid(9));
  return nullptr;
}

bool TFCdVende::eventFilter(QObject* alvo, QEvent* evento)
{
  // The price-level list drops down when entered; a lookup list entered with
  // Enter while its code is empty drops down as well.
  if (evento->type() == QEvent::FocusIn) {
    auto* lista = qobject_cast<QComboBox*>(alvo);
    if (lista && lista->isEnabled() && painelCampos()->isAncestorOf(lista)) {
      const QLineEdit* codigo = codigoDaLista(lista);
      const bool desce = lista == ui->PrecoVendedor ||
                         (codigo && FUltimaTeclaEnter() && codigo->text().trimmed().isEmpty());
      // The list is opened after the focus event has been fully handled. By then the focus may
      // have moved on, so it is tested again; the list as context drops the call if the widget is
      // destroyed first.
      if (desce)
        QTimer::singleShot(0, lista, [lista] {
          if (lista->hasFocus() && !lista->view()->isVisible()) lista->showPopup();
        });
    }
  }
  // Esc on the open work-place, city or route list clears its code.
  if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
    QComboBox* lista = nullptr;
    // The key arrives from the popup view, so the list it belongs to is found by comparing views.
    for (QComboBox* l : painelCampos()->findChildren<QComboBox*>())
      if (l->view() == alvo) lista = l;
    QLineEdit* codigo = nullptr;
    if (lista == ui->ListaPraca || lista == ui->ListaCidade || (lista && lista->objectName().startsWith(u"ListaRota")))
      codigo = codigoDaLista(lista);
    if (codigo) {
      lista->hidePopup();
      codigo->clear();
      // After clearing, the focus goes back to the code of the city or route, but from the work
      // place it goes on to the commission.
      TMessageUtil::PFoco(lista == ui->ListaPraca ? static_cast<QWidget*>(ui->Comissao) : codigo);
      return true;
    }
  }
  if (alvo == m_gradePesq && evento->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(evento)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      PEscolhePesquisa();
      return true;
    }
    if (k == Qt::Key_Delete) {
      const int linha = m_gradePesq->registroAtual();
      // Deleting from the grid asks for access level "3" and a client that is not offline.
      // Otherwise the key does nothing, and it is still consumed.
      if (linha >= 0 && FNivelAcessoTela() == u"3" && !FOffline()) {
        const QString codigo = m_resultado->valor(linha, QStringLiteral("CODVENDEDOR")).toString().trimmed();
        // PExclui works on the current record of the table, which need not be the row selected in
        // the grid. The table is refreshed and placed on that code first, and a record already
        // gone is simply skipped.
        tabela()->Refresh();
        if (tabela()->Locate(QVariantList{codigo})) PExclui(true);
        // The search runs again even if nothing was deleted, because the record may have been
        // deactivated or removed by someone else.
        PPesquisa();
      }
      return true;
    }
  }
  if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Return) {
    if (alvo == ui->CodFornec && ui->CodFornec->isEnabled()) {
      // Enter on the supplier code goes through the check with the search allowed. The event stops
      // here whatever the result, so the base form does not move the focus as well.
      if (FValidaFornecedor(true)) TMessageUtil::PFoco(ui->BtImportar);
      return true;
    }
  }
  if (evento->type() == QEvent::FocusIn) {
    if (alvo == ui->Telefone) ui->Telefone->setText(FSomenteNumeros(ui->Telefone->text()));
    // The state is checked on entering the city, but not while a record is loaded or just viewed,
    // when a message would interrupt something the user did not start.
    if ((alvo == ui->CodCidade || alvo == ui->ListaCidade) && FEditando() && !m_mostrando &&
        static_cast<QWidget*>(alvo)->isEnabled())
      PConfereEstadoDaCidade(alvo == ui->ListaCidade);
    if (alvo == ui->Cep && ui->Cep->isEnabled()) PMascaraCep();
    if (alvo == ui->CodEmpresa && ui->CodEmpresa->isEnabled()) {
      // The branches are read again: one included meanwhile is offered.
      carregaLista(ui->ListaFilial, tabela()->conexao(), kSqlFiliais);
      posicionaLista(ui->ListaFilial, ui->CodEmpresa->text());
    }
    if (alvo == ui->CgcCpf && ui->CgcCpf->isEnabled()) {
      const QString tipo = ui->TipoPessoa->text().trimmed().toUpper();
      // The mask is put on at the last moment, when the field is entered without one or with no
      // kind of person. A mask already in place is left alone, to avoid rewriting the text.
      if (ui->CgcCpf->inputMask().isEmpty() || tipo.isEmpty()) PMascaraDocumento(tipo);
    }
    if (alvo == ui->NomeFornec) TMessageUtil::PFoco(ui->CodFornec);
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}

// ------------------------------------------------------------------ address, supplier, levels

void TFCdVende::PBuscaCep(bool relanca)
{
  // Fills the address from the postal code: first from the web when the parameter allows it, then
  // from the table when the web is off or finds nothing. relanca decides who reports an error of
  // the table search, this method or the caller.
  const QString cep = FSomenteNumeros(ui->Cep->text());
  TEnderecoCep web;
  if (m_param.buscaCepWeb && FEnderecoCepWeb(cep, web)) {
    // The texts are cut to the length of the fields, as the source may hold longer ones than the
    // register takes.
    ui->Endereco->setText(web.endereco.left(ui->Endereco->maxLength()));
    ui->Bairro->setText(web.bairro.left(ui->Bairro->maxLength()));
    ui->Estado->setText(web.estado);
    ui->Cep->setText(web.cep);
    PCarregaCidades(web.estado);
    if (!web.codCidade.isEmpty()) {
      ui->CodCidade->setText(web.codCidade);
      posicionaLista(ui->ListaCidade, web.codCidade);
    }
  } else if (!cep.isEmpty()) {
    try {
      const QList<TEnderecoCep> linhas = FEnderecosCepTabela(cep, tabela()->conexao());
      if (linhas.isEmpty()) {
        TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"), QStringLiteral("CEP não encontrado."));
      } else {
        const TEnderecoCep& e = linhas.first();
        ui->Endereco->setText(e.endereco.left(ui->Endereco->maxLength()));
        ui->Bairro->setText(e.bairro.left(ui->Bairro->maxLength()));
        ui->Estado->setText(e.estado);
        ui->CodCidade->setText(e.codCidade);
        PCarregaCidades(e.estado);
        // The check pads the code found and confirms that it belongs to the state just filled in;
        // a city that does not match is refused and emptied.
        FValidaCidade();
        if (linhas.size() > 1) {
          ui->Estado->setText(linhas[1].estado);
          ui->CodCidade->setText(linhas[1].codCidade);
          PCarregaCidades(linhas[1].estado);
          FValidaCidade();
        }
      }
    } catch (const EErro& e) {
      if (relanca) throw;
      TMessageUtil::FErro(e.mensagem());
    }
    ui->Cep->setText(cep);
  }
  // The focus goes to the next thing to type: the street when the search left it empty, and
  // otherwise the telephone.
  TMessageUtil::PFoco(ui->Endereco->text().trimmed().isEmpty() ? static_cast<QWidget*>(ui->Endereco)
                                                                : static_cast<QWidget*>(ui->Telefone));
}

void TFCdVende::btnImportarClick()
{
  // The check pads the code and empties an unknown one, so the single test for an empty field
  // below covers both a missing and a wrong supplier.
  FValidaFornecedor(false);
  const QString codigo = ui->CodFornec->text().trimmed();
  if (codigo.isEmpty()) {
    FRecusa(ui->CodFornec, QStringLiteral("Fornecedor não pode ficar em branco!"));
    return;
  }
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Deseja importar os dados do fornecedor ") + codigo + u'?')) return;
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT NOME, PESSOA_FJ, CGCCPF, ENDERECO, BAIRRO, CODCIDADE, CEP, ESTADO, FONE, EMAIL, INSCEST "
                          "FROM FORNECE WHERE CODFORNEC = :PCODFORNEC"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return;
  auto campo = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
  // The mask of the former document is removed first, because the kind of person may change with
  // the import. The document itself is filled in last, once its kind and mask are known.
  ui->CgcCpf->setInputMask(QString());
  ui->Nome->setText(campo("NOME").left(ui->Nome->maxLength()));
  ui->TipoPessoa->setText(campo("PESSOA_FJ").toUpper());
  ui->Endereco->setText(campo("ENDERECO").left(ui->Endereco->maxLength()));
  ui->Cep->setText(campo("CEP"));
  ui->Bairro->setText(campo("BAIRRO").left(ui->Bairro->maxLength()));
  ui->Estado->setText(campo("ESTADO"));
  PCarregaCidades(campo("ESTADO"));
  ui->CodCidade->setText(campo("CODCIDADE"));
  ui->Telefone->setText(FFormataTelefone(campo("FONE")));
  ui->Email->setText(campo("EMAIL").left(ui->Email->maxLength()));
  ui->InscEst->setText(campo("INSCEST").left(ui->InscEst->maxLength()));
  FValidaCidade();
  // Besides checking the letter, this call selects the matching item of the list, and the mask is
  // then chosen from that item. It must come before the document is filled in, since it rewrites
  // that field.
  FValidaTipoPessoa();
  const QString tipo = ui->ListaTipoPessoa->currentIndex() == 1 ? QStringLiteral("F") : QStringLiteral("J");
  ui->CgcCpf->setInputMask(tipo == u"F" ? kMascaraCpf : kMascaraCnpj);
  ui->CgcCpf->setText(FSomenteNumeros(campo("CGCCPF")));
  PDestacaObrigatorios();
}

void TFCdVende::btnComissaoClick()
{
  // The levels belong to a salesperson, so his code has to pass its check before the level window
  // opens with it.
  if (!FValidaChave()) return;
  const int niveis = ui->Niveis->value();
  const QString codigo = FCodigoMostrado();
  TFNetworkMarketing janela(this);
  janela.PExibe(niveis, codigo);
  focusNextChild();
}

// ------------------------------------------------------------------ search panel

void TFCdVende::PAbrePesquisa()
{
  if (FTabelaVaziaRecusada(TOperacaoCadastro::Pesquisa)) return;
  PLeParametros();
  setOpcao(QStringLiteral("P"));
  setRegistroSelecionado(true);
  setStatus(QStringLiteral("Pesquisa"));
  POpNaoVisiveis();
  PCamposNaoVisiveis();
  PDesabOp();
  BtOk()->setEnabled(false);
  BtVoltar()->setEnabled(true);
  BtVoltar()->show();
  // Rows of the previous search would otherwise still be there to choose, although the filters
  // start out empty.
  m_resultado->limpa();
  m_pesqNome->clear();
  m_pesqPraca->clear();
  carregaLista(m_pesqListaPraca, tabela()->conexao(), kSqlPracas);
  m_pesqListaPraca->setCurrentIndex(-1);
  m_pesqTipo->setCurrentIndex(0);
  PConfiguraPrepostos();
  m_painelPesquisa->show();
  TMessageUtil::PFoco(m_pesqNome);
}

void TFCdVende::PPesquisa()
{
  // The condition that is true for every row lets each filter below be added with AND, whichever
  // one comes first.
  QString sql = QStringLiteral("SELECT V.NOME, V.CODVENDEDOR, V.CGCCPF, V.ENDERECO, V.BAIRRO, V.CODCIDADE, V.ESTADO, V.CEP, "
                               "V.TELEFONE, V.COMISSAO FROM VENDEND V WHERE 1 = 1");
  QVariantMap parametros;
  const QString nome = m_pesqNome->text().trimmed().toUpper();
  const int tipo = m_pesqTipo->currentIndex();
  if (!nome.isEmpty()) {
    // With helpers selected, the name typed is that of the responsible salesperson: "ANA" lists
    // the helpers of those whose name starts with ANA. For the other kinds it is the salesperson's
    // own name.
    if (tipo == 5)
      sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM VENDEND R WHERE R.CODVENDEDOR = V.CODVENDEDORRESPONSAVEL "
                            "AND R.NOME STARTING WITH :PNOME)");
    else
      sql += QStringLiteral(" AND V.NOME STARTING WITH :PNOME");
    parametros.insert(QStringLiteral("PNOME"), nome);
  }
  const QString praca = m_pesqPraca->text().trimmed();
  if (!praca.isEmpty()) {
    sql += QStringLiteral(" AND V.CODPRACA = :PCODPRACA");
    parametros.insert(QStringLiteral("PCODPRACA"), FZeroEsquerda(praca, 4));
  }
  if (tipo > 0) {
    sql += QStringLiteral(" AND V.TIPOVENDEDOR = :PTIPO");
    parametros.insert(QStringLiteral("PTIPO"), FLetraTipo(tipo - 1));
  }
  // With the helpers switched off they disappear from the result. COALESCE keeps the salespeople
  // with no kind, whom a plain comparison with null would drop.
  if (m_param.usaVendedor2 == u"N") sql += QStringLiteral(" AND COALESCE(V.TIPOVENDEDOR, '') <> 'P'");
  sql += QStringLiteral(" ORDER BY V.NOME, V.CODVENDEDOR");
  TConsulta q(tabela()->conexao());
  q.setSQL(sql);
  for (auto it = parametros.cbegin(); it != parametros.cend(); ++it) q.ParamByName(it.key()).setValue(it.value());
  q.Open();
  m_resultado->carrega(q);
  m_gradePesq->setDados(m_resultado);
  // Selecting the first row makes Enter and Delete work at once, since both ignore a grid without
  // a current row.
  if (!m_resultado->IsEmpty()) m_gradePesq->setRegistroAtual(0);
}

void TFCdVende::BtPesquisarClick()
{
  const QString praca = m_pesqPraca->text().trimmed();
  if (!praca.isEmpty()) {
    // The place is padded, shown in full and looked up before the search. An unknown code gets its
    // own message here instead of an empty result that the user could not explain.
    const QString codigo = FZeroEsquerda(praca, 4);
    m_pesqPraca->setText(codigo);
    const QString achada = FBuscaValorCampo(QStringLiteral("PRACTRA"), QStringLiteral("CODPRACA"), tabela()->conexao(),
                                            QStringLiteral("CODPRACA = :PCODPRACA"), {{QStringLiteral("PCODPRACA"), codigo}});
    if (achada.trimmed().isEmpty()) {
      m_pesqListaPraca->setCurrentIndex(-1);
      FRecusa(m_pesqPraca, QStringLiteral("Código da praça não cadastrado!"), true);
      return;
    }
  }
  try {
    PPesquisa();
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
    return;
  }
  // The focus goes to the grid, where Enter chooses a row, so a search can be finished from the
  // keyboard.
  m_gradePesq->setFocus();
}

void TFCdVende::PEscolhePesquisa()
{
  if (m_gradePesq->registroAtual() < 0) return;
  Voltacons();
  PCarregaVendedores();
}

void TFCdVende::PFechaPesquisa()
{
  m_painelPesquisa->hide();
  m_resultado->limpa();
}

// ------------------------------------------------------------------ linked windows

namespace {
// The pointer turns null by itself when the window is destroyed, so FAberta cannot hand out a
// window that is gone. It holds the window that last ran PAjustaSatelites.
QPointer<TFCdVende> g_vendeAberta;
// The installation whose goals are kept per month instead of by commission tables.
const QString kEmpresaMetasMensais = QStringLiteral("VELT DISTRIBUIDORA SUL");
} // namespace

TFCdVende* TFCdVende::FAberta() { return g_vendeAberta; }

QString TFCdVende::nomeMostrado() const { return ui->Nome->text().trimmed(); }

bool TFCdVende::FMetasPermitidas()
{
  // The answer is kept in the member: a negative value means not asked yet, 0 means no and 1 means
  // yes. The system tables are therefore read once, and one of the three tables found is enough
  // for a no.
  if (m_metasPermitidas < 0) {
    // The telephone-contract installations have no goals.
    try {
      TConsulta q(TConexoesPrograma::get()->CnOrvalis());
      q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN "
                              "('CONTRATOSTELEFONIA', 'CONTESTACAO', 'CONTESTACAOITEM')"));
      q.Open();
      m_metasPermitidas = q.Fields(0).AsInteger() == 0 ? 1 : 0;
    } catch (const EErro&) {
      // When the question fails the goals stay off, and this answer is kept like any other; the
      // query is not tried again.
      m_metasPermitidas = 0;
    }
  }
  return m_metasPermitidas == 1;
}

void TFCdVende::PAjustaSatelites()
{
  g_vendeAberta = this;
  // Including a city or a place makes sense only while the fields are open. The mode alone is not
  // enough, because in alteration it is already set while the code is still awaited.
  const bool editando = FEditando() && ui->Nome->isEnabled();
  ui->BtIncluiCidade->setEnabled(editando);
  ui->BtIncluiPraca->setEnabled(editando);
  ui->BtEtiquetas->setEnabled(true);
  // A salesperson shown read-only, or taken for alteration (its code closed).
  const bool mostrado = Opcao() == u"P" || (Opcao() == u"C" && RegistroSelecionado()) ||
                        (Opcao() == u"A" && !ui->CodVendedor->isEnabled());
  // (An offline client never alters, so only the read-only view asks.)
  ui->BtMetas->setEnabled(mostrado && !FCodigoMostrado().isEmpty() && (Opcao() == u"A" || !FOffline()));
}

void TFCdVende::BtListaVendClick()
{
  auto* filtro = new TFFiltraVendedor(this);
  TExecutorModal::FExecuta(filtro);
  delete filtro;
  // The filter window leaves its result in the global RotaFiltro, so it can be read after the
  // window is deleted. "CANCELA" means that the user gave up, and anything else is passed to the
  // listing as the filter.
  if (RotaFiltro == u"CANCELA") return;
  const bool desativados = TMessageUtil::FConfirmacao(QStringLiteral("Deseja visualizar os vendedores desativados?"));
  TTelaImp* tela = TTelaImp::instancia();
  tela->setChave(objectName());
  tela->ShowModal();
  // "C" skips the printing and "V" shows the listing in the preview; other choices go on without
  // it.
  if (OpcaoImpressao != u"C") {
    motorLista()->SetPreview(OpcaoImpressao == u"V");
    motorLista()->PageHeader = true;
    try {
      vendedor::FImprimeListaVendedores(motorLista(), tabela()->conexao(), RotaFiltro, desativados);
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(e.mensagem());
    }
  }
  // After the chain of windows and the preview, this one is shown and brought to the front again.
  show();
  raise();
}

void TFCdVende::BtEtiquetaClick()
{
  // The window has no parent to destroy it, so it is deleted here as soon as its modal run ends.
  auto* etiquetas = new TFEtqVend();
  TExecutorModal::FExecuta(etiquetas);
  delete etiquetas;
}

void TFCdVende::btMetaClick()
{
  // One installation, recognised by its company name, keeps its goals per month and gets the
  // window of the catalogue. For the others the goals by commission open for the salesperson on
  // screen, with his code and name.
  if (RazaoEmpresa.trimmed() == kEmpresaMetasMensais) {
    TCatalogoJanelas::abrir(QStringLiteral("FrmCadMetaVend"));
    return;
  }
  TFCadComMeta janela(this, TConexoesPrograma::get()->CnOrvalis());
  janela.PExibe(TRecordVendedor{FCodigoMostrado(), nomeMostrado()});
}

void TFCdVende::BtIncluiCidadeClick() { TCatalogoJanelas::abrir(QStringLiteral("CadCid")); }

// The place included in that window is not handed back; the list picks it up through
// PRecarregaPracas when this window becomes active again.
void TFCdVende::BtIncluiPracaClick() { TCatalogoJanelas::abrir(QStringLiteral("FCdPracTr")); }
