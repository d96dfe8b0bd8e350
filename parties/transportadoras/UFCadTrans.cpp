/*
 * Registers carriers on top of TFrmCadastro: configuracao() describes the table, montaCampos
 * builds the widgets and ligaCampos ties each one to its column, check and conversions. The checks
 * run as a field is left with Enter and again, chained, in FValidaTudo; besides refusing a value
 * they normalise it and fill dependent fields. The state comes before the city throughout, since a
 * city code is checked within its state. Postal code and CNPJ look-ups fill the same edits. The
 * search panel keeps its rows in m_resultado, and after a choice m_navegaPesquisa makes previous
 * and next walk those rows instead of the table.
 */
#include "parties/transportadoras/UFCadTrans.h"
#include "core/controles/UCursorEspera.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UCatalogoJanelas.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesTela.h"
#include "core/controles/UGradeDados.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/consultas/UConsultaCep.h"
#include "core/consultas/UConsultaCnpj.h"
#include "parties/pesquisas/UPesqFornece.h"
#include "parties/transportadoras/UTransportadoraRegras.h"
#include "parties/transportadoras/UValidaPlacaVeiculo.h"
#include "registers/master/UTabelaCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTranspTabelaVazia = QStringLiteral("Não há nenhuma transportadora cadastrada.");
// In these masks 9 admits a digit only and the character after the semicolon marks an empty
// position. text() still returns the dots, slash and dash, so code that reads the document strips
// them first.
const QString kTranspMascaraCnpj = QStringLiteral("99.999.999/9999-99;_");
const QString kTranspMascaraCpf = QStringLiteral("999.999.999-99;_");
const QString kTranspMsgF9 = QStringLiteral("*** Para procurar o endereço pelo CEP - Tecle F9 ***");
const QString kTranspMsgCaractereXml =
  QStringLiteral("O caractere digitado não pode ser inserido neste campo, pois ele é considerado \rinválido para a "
                 "geração de arquivos XML, como a NF-e e a integração OFF-Line. ");

QLineEdit* novoEditTransp(QWidget* pai, const char* nome, int tamanho)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  // The limit set here is used again by the look-ups, which cut the texts of the services to
  // maxLength() before showing them.
  if (tamanho > 0) e->setMaxLength(tamanho);
  return e;
}

// Typed letters shown in upper (or lower) case.
void caixaTransp(QLineEdit* e, bool maiusculas)
{
  // textEdited is sent for typing but not for setText, so the setText below does not call this
  // handler again, and a text filled in by code keeps its case. The cursor is saved because
  // setText moves it to the end, which would spoil typing in the middle of a word.
  QObject::connect(e, &QLineEdit::textEdited, e, [e, maiusculas](const QString& t) {
    const QString novo = maiusculas ? t.toUpper() : t.toLower();
    if (novo == t) return;
    const int p = e->cursorPosition();
    e->setText(novo);
    e->setCursorPosition(p);
  });
}

void aceitaTransp(QLineEdit* e, const QString& expressao)
{
  // The edit owns the validator and frees it. It limits what the user enters; a text set by code
  // is not filtered, so values coming from the table or from a service can hold other characters.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(expressao), e));
}

// The typed text of a document edit without its punctuation.
QString semPontuacaoTransp(const QString& texto)
{
  // Takes out the punctuation and the mask's empty positions but leaves letters alone:
  // "12.345.678/0001-95" becomes "12345678000195".
  QString r = texto;
  for (const QChar c : {u'-', u'/', u'.', u' ', u'_'}) r.remove(c);
  return r;
}

} // namespace

TConfigCadastro TFCadTrans::configuracao()
{
  // Called in the constructor's initialiser list, before the base and the members exist, so it
  // must depend on nothing of the object.
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("FCadTrans");
  c.legenda = QStringLiteral("Cadastro de Transportadoras");
  c.tabela = QStringLiteral("TRANSPT");
  c.camposChave = {QStringLiteral("CODTRANSPT")};
  c.larguraChave = transportadora::kLarguraCodigo;
  c.chaveNumerica = true;
  c.primeiroCodigo = QStringLiteral("0001");
  c.tabelaIntegracao = QStringLiteral("Transpt");
  c.chaveVideo = QStringLiteral("CADTRANS");
  c.msgTabelaVazia = kTranspTabelaVazia;
  c.msgChaveBranco = QStringLiteral("Código não pode ficar em branco.");
  c.msgChaveInvalida = QStringLiteral("Código não cadastrado.");
  c.msgChaveNaoCadastrada = QStringLiteral("Código não cadastrado.");
  c.msgConfirmaExclusao = QStringLiteral("Confirma Exclusão?");
  c.consultaHabilitaOk = true;  // Ok takes the code typed at the prompt
  c.gradeExclui = false;  // the search panel below has its own grid
  c.nomeMotorLista = QStringLiteral("PrintFastTransp");
  c.tituloLista = QStringLiteral("Relatório Transportadoras");
  c.cabecalhoLista = QStringLiteral("Codigo,000;Nome,008;Endereco,046;Bairro,095;Estado,127;CdCidade,135;Cidade,144");
  c.larguraLista = 162;
  return c;
}

QString TFCadTrans::FTextoAjudaFornecedor()
{
  return QStringLiteral("Deve existir um fornecedor cadastrado, correspondente à  transportadora. \rEste fornecedor "
                        "receberá as informações de contas a  pagar  referente  à \rtransportadora. O código do "
                        "fornecedor será enviado nos arquivos gerados \rpara o sped onde houver movimentações da "
                        "transportadora. \rEm resumo, um código de transportadora \"x\" é igual ao código do "
                        "fornecedor \"y\".");
}

TFCadTrans::TFCadTrans(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  // montaCampos has to come first because ligaCampos connects the widgets it creates. m_ecommerce
  // is settled before PInicializa, as PMostraDados and FValoresCampos both depend on it.
  montaCampos();
  ligaCampos();
  m_ecommerce = FParametro(QStringLiteral("PARACAD"), QStringLiteral("HABILITAECOMMERCE")) == u"S";
  m_integraEcom->setVisible(m_ecommerce);
  PInicializa();
}

TFCadTrans::~TFCadTrans() = default;

// ------------------------------------------------------------------ building

void TFCadTrans::montaCampos()
{
  // Only creates and places the widgets; nearly all behaviour is attached in ligaCampos. linha is
  // the current grid row, so a field added to an existing row must go in before that row's
  // ++linha.
  QWidget* painel = painelCampos();
  auto* layout = new QVBoxLayout(painel);
  layout->setContentsMargins(0, 0, 0, 0);
  m_abas = new QTabWidget(painel);
  m_abas->setObjectName(QStringLiteral("PageControl"));
  layout->addWidget(m_abas);

  auto* geral = new QWidget(m_abas);
  geral->setObjectName(QStringLiteral("TabInformacoes"));
  m_abas->addTab(geral, QStringLiteral("Informações gerais"));
  auto* grade = new QGridLayout(geral);
  int linha = 0;
  const auto rotulo = [geral, grade](const QString& texto, int l, int c) {
    grade->addWidget(new QLabel(texto, geral), l, c);
  };

  m_codigo = novoEditTransp(geral, "CodTransp", transportadora::kLarguraCodigo);
  rotulo(QStringLiteral("Código"), linha, 0);
  grade->addWidget(m_codigo, linha, 1);
  m_tipoPessoa = novoEditTransp(geral, "TipoPessoa", 1);
  rotulo(QStringLiteral("Tipo Pessoa"), linha, 2);
  grade->addWidget(m_tipoPessoa, linha, 3);
  m_listaTipoPessoa = new QComboBox(geral);
  m_listaTipoPessoa->setObjectName(QStringLiteral("ListaTipoPessoa"));
  m_listaTipoPessoa->addItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
  // Filling an empty combo selects its first entry. Without this line the list would show "Física"
  // while the kind edit beside it is still empty.
  m_listaTipoPessoa->setCurrentIndex(-1);
  grade->addWidget(m_listaTipoPessoa, linha, 4);
  ++linha;

  // 18 characters are exactly a punctuated CNPJ: 14 digits, two dots, a slash and a dash. The
  // shorter CPF, with 11 digits and 3 signs, fits as well.
  m_cgcCpf = novoEditTransp(geral, "CGCCPF", 18);
  rotulo(QStringLiteral("CNPJ/CPF"), linha, 0);
  grade->addWidget(m_cgcCpf, linha, 1);
  m_btRecuperaCnpj = new QPushButton(QStringLiteral("Procurar dados de CNPJ/CPF na Receita Federal"), geral);
  m_btRecuperaCnpj->setObjectName(QStringLiteral("btnRecuperaCPFCNPJ"));
  // Enter is used here to go from field to field. In a dialog an auto-default button could answer
  // that key, so the buttons of this window switch it off.
  m_btRecuperaCnpj->setAutoDefault(false);
  m_btRecuperaCnpj->setEnabled(false);
  grade->addWidget(m_btRecuperaCnpj, linha, 2, 1, 3);
  ++linha;

  m_nome = novoEditTransp(geral, "Nome", 35);
  rotulo(QStringLiteral("Nome"), linha, 0);
  grade->addWidget(m_nome, linha, 1, 1, 4);
  ++linha;

  m_endereco = novoEditTransp(geral, "Endereco", 50);
  rotulo(QStringLiteral("Endereço"), linha, 0);
  grade->addWidget(m_endereco, linha, 1, 1, 2);
  m_numero = novoEditTransp(geral, "Numero", 10);
  rotulo(QStringLiteral("Número"), linha, 3);
  grade->addWidget(m_numero, linha, 4);
  ++linha;

  m_bairro = novoEditTransp(geral, "Bairro", 30);
  rotulo(QStringLiteral("Bairro"), linha, 0);
  grade->addWidget(m_bairro, linha, 1);
  m_estado = novoEditTransp(geral, "Estado", 2);
  rotulo(QStringLiteral("UF"), linha, 2);
  grade->addWidget(m_estado, linha, 3);
  ++linha;

  m_codCidade = novoEditTransp(geral, "CodCidade", 5);
  rotulo(QStringLiteral("Cidade"), linha, 0);
  grade->addWidget(m_codCidade, linha, 1);
  m_listaCidades = new QComboBox(geral);
  m_listaCidades->setObjectName(QStringLiteral("ListaCidades"));
  grade->addWidget(m_listaCidades, linha, 2, 1, 2);
  m_btIncluiCidade = new QPushButton(QStringLiteral("Inclui cidade"), geral);
  m_btIncluiCidade->setObjectName(QStringLiteral("BtIncluiCidade"));
  m_btIncluiCidade->setAutoDefault(false);
  grade->addWidget(m_btIncluiCidade, linha, 4);
  ++linha;

  // Nine characters leave room for the eight digits and a dash. The checks, the look-ups and the
  // saved value use the digits alone.
  m_cep = novoEditTransp(geral, "Cep", 9);
  rotulo(QStringLiteral("Cep"), linha, 0);
  {
    auto* caixaCep = new QHBoxLayout;
    caixaCep->addWidget(m_cep, 1);
    m_btBuscaCep = new QToolButton(geral);
    m_btBuscaCep->setObjectName(QStringLiteral("BtBuscaCep"));
    m_btBuscaCep->setText(QStringLiteral("..."));
    m_btBuscaCep->setToolTip(QStringLiteral("Clique aqui p/ atualizar o endereço de acordo com o Cep digitado."));
    caixaCep->addWidget(m_btBuscaCep);
    grade->addLayout(caixaCep, linha, 1);
  }
  m_placa = novoEditTransp(geral, "Placa", 7);
  rotulo(QStringLiteral("Placa"), linha, 2);
  grade->addWidget(m_placa, linha, 3);
  ++linha;

  m_inscEst = novoEditTransp(geral, "InscEst", 15);
  rotulo(QStringLiteral("Inscrição Estadual"), linha, 0);
  grade->addWidget(m_inscEst, linha, 1);
  m_inscMunicipal = novoEditTransp(geral, "InscMunicipal", 15);
  rotulo(QStringLiteral("Inscrição Municipal"), linha, 2);
  grade->addWidget(m_inscMunicipal, linha, 3, 1, 2);
  ++linha;

  m_fone = novoEditTransp(geral, "Fone", 14);
  rotulo(QStringLiteral("Fone"), linha, 0);
  grade->addWidget(m_fone, linha, 1);
  m_fax = novoEditTransp(geral, "Fax", 14);
  rotulo(QStringLiteral("Fax"), linha, 2);
  grade->addWidget(m_fax, linha, 3);
  ++linha;

  m_contato = novoEditTransp(geral, "Contato", 30);
  rotulo(QStringLiteral("Contato"), linha, 0);
  grade->addWidget(m_contato, linha, 1);
  m_localAtuacao = novoEditTransp(geral, "LocalAtuacao", 50);
  rotulo(QStringLiteral("Local de atuação"), linha, 2);
  grade->addWidget(m_localAtuacao, linha, 3, 1, 2);
  ++linha;

  m_email = novoEditTransp(geral, "Email", 100);
  rotulo(QStringLiteral("E-mail"), linha, 0);
  grade->addWidget(m_email, linha, 1, 1, 2);
  m_homePage = novoEditTransp(geral, "HomePage", 100);
  rotulo(QStringLiteral("Home page"), linha, 3);
  grade->addWidget(m_homePage, linha, 4);
  ++linha;

  m_cadFornecedor = new QCheckBox(QStringLiteral("&Cad. em Fornecedor"), geral);
  m_cadFornecedor->setObjectName(QStringLiteral("CadFornecedor"));
  grade->addWidget(m_cadFornecedor, linha, 0);
  rotulo(QStringLiteral("Fornecedor"), linha, 1);
  m_codEmFornece = novoEditTransp(geral, "CodEmFornece", 6);
  grade->addWidget(m_codEmFornece, linha, 2);
  m_nomeFornecedor = new QLabel(geral);
  m_nomeFornecedor->setObjectName(QStringLiteral("NomeFornecedor"));
  grade->addWidget(m_nomeFornecedor, linha, 3);
  m_ajudaFornecedor = new QToolButton(geral);
  m_ajudaFornecedor->setObjectName(QStringLiteral("BtAjudaFornecedor"));
  m_ajudaFornecedor->setText(QStringLiteral("?"));
  grade->addWidget(m_ajudaFornecedor, linha, 4);
  ++linha;

  m_transporteProprio = new QCheckBox(QStringLiteral("Transporte próprio"), geral);
  m_transporteProprio->setObjectName(QStringLiteral("TransporteProprio"));
  grade->addWidget(m_transporteProprio, linha, 0, 1, 2);
  m_integraEcom = new QCheckBox(QStringLiteral("Integra transportadora para a loja virtual"), geral);
  m_integraEcom->setObjectName(QStringLiteral("IntegraEcom"));
  grade->addWidget(m_integraEcom, linha, 2, 1, 3);

  auto* obs = new QWidget(m_abas);
  obs->setObjectName(QStringLiteral("TabObservacoes"));
  m_abas->addTab(obs, QStringLiteral("Observações"));
  auto* layoutObs = new QVBoxLayout(obs);
  m_observacao = new QPlainTextEdit(obs);
  m_observacao->setObjectName(QStringLiteral("Observacao"));
  layoutObs->addWidget(m_observacao);

  // The search panel takes the place of the fields while it is open.
  m_painelPesquisa = new QWidget(this);
  m_painelPesquisa->setObjectName(QStringLiteral("PainelPesquisa"));
  auto* lp = new QVBoxLayout(m_painelPesquisa);
  auto* topo = new QHBoxLayout;
  m_edPesquisa = novoEditTransp(m_painelPesquisa, "EdPesquisa", 35);
  caixaTransp(m_edPesquisa, true);
  m_btPesquisar = new QPushButton(QStringLiteral("Pesquisar"), m_painelPesquisa);
  m_btPesquisar->setObjectName(QStringLiteral("BtPesquisar"));
  m_btPesquisar->setAutoDefault(false);
  m_conteudo = new QComboBox(m_painelPesquisa);
  m_conteudo->setObjectName(QStringLiteral("Conteudo"));
  m_conteudo->addItems({QStringLiteral("Inicial"), QStringLiteral("Contido")});
  topo->addWidget(new QLabel(QStringLiteral("Conteúdo"), m_painelPesquisa));
  topo->addWidget(m_conteudo);
  topo->addWidget(m_edPesquisa, 1);
  topo->addWidget(m_btPesquisar);
  lp->addLayout(topo);
  m_resultado = new TDadosMemoria(this);
  m_gradePesq = new TGradeDados(m_painelPesquisa);
  m_gradePesq->setObjectName(QStringLiteral("GridTransp"));
  m_gradePesq->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_gradePesq->setSelectionMode(QAbstractItemView::SingleSelection);
  m_gradePesq->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_gradePesq->setDados(m_resultado);
  // The names must match the columns of the statement in PPesquisa; NOMEFOR and NOMECID are
  // aliases made there for the supplier's trade name and the city's name. A changed alias has to
  // be changed in both places.
  const QList<QPair<const char*, const char*>> colunas = {
    {"CODTRANSPT", "Código"},          {"NOME", "Nome"},
    {"FONE", "Telefone"},              {"CODEMFORNECE", "Cod. Fornecedor"},
    {"NOMEFOR", "Nome Fornecedor"},    {"BAIRRO", "Bairro"},
    {"CADFORNECEDOR", "Cad. em Fornecedor"}, {"CEP", "Cep"},
    {"CGCCPF", "CGC/CPF"},             {"CODCIDADE", "Cód. Cidade"},
    {"NOMECID", "Nome Cidade"},        {"CONTATO", "Contato"},
    {"ENDERECO", "Endereço"},          {"ESTADO", "Estado"},
    {"FAX", "Fax"},                    {"INSCEST", "Insc. Estadual"},
    {"LOCALATUACAO", "Local de Atuação"}, {"PESSOA_FJ", "Física/Jurídica"}};
  // The titles carry accents and are read as UTF-8, while the column names are plain ASCII.
  for (const auto& [campo, titulo] : colunas)
    m_gradePesq->adicionaColuna(QString::fromLatin1(campo), QString::fromUtf8(titulo), 90);
  m_gradePesq->setMinimumHeight(200);
  // Through the filter Enter chooses the current row and Delete removes its carrier.
  m_gradePesq->installEventFilter(this);
  lp->addWidget(m_gradePesq, 1);
  m_painelPesquisa->hide();
  // this-> is needed, since the local variable called layout hides the member function. The panel
  // joins the window's own layout, outside the field panel, so either one can be hidden without
  // the other.
  if (auto* principal = qobject_cast<QVBoxLayout*>(this->layout())) principal->insertWidget(1, m_painelPesquisa, 1);

  // m_status2 is created only when the status bar is found, which is why its users test it for
  // null first.
  if (auto* barra = findChild<QStatusBar*>(QStringLiteral("BarraStatus"))) {
    m_status2 = new QLabel(barra);
    m_status2->setObjectName(QStringLiteral("StatusPainel2"));
    barra->addWidget(m_status2, 1);
  }
}

void TFCadTrans::ligaCampos()
{
  setCampoChave(m_codigo);
  // Upper-case fields, and the lower-case ones.
  for (QLineEdit* e : {m_nome, m_endereco, m_bairro, m_estado, m_tipoPessoa, m_placa, m_contato, m_localAtuacao})
    caixaTransp(e, true);
  for (QLineEdit* e : {m_email, m_homePage}) caixaTransp(e, false);
  // These expressions restrict typing only. Phones admit parentheses because they are shown
  // formatted, though their digits alone are saved.
  aceitaTransp(m_numero, QStringLiteral("[0-9]*"));
  aceitaTransp(m_codEmFornece, QStringLiteral("[0-9]*"));
  aceitaTransp(m_fone, QStringLiteral("[0-9()]*"));
  aceitaTransp(m_fax, QStringLiteral("[0-9()]*"));
  // Besides digits only the letters of "ISENTO" can be typed, the word that InscEstExit2 accepts
  // in place of a number.
  aceitaTransp(m_inscEst, QStringLiteral("[0-9EINOSTeinost]*"));
  aceitaTransp(m_inscMunicipal, QStringLiteral("[0-9EINOSTeinost]*"));
  aceitaTransp(m_tipoPessoa, QStringLiteral("[A-Za-z]?"));
  aceitaTransp(m_estado, QStringLiteral("[A-Za-z]*"));
  for (QLineEdit* e : {m_nome, m_endereco, m_bairro, m_contato, m_localAtuacao}) e->installEventFilter(this);

  // Builders for the conversions given to adicionaCampo: a function returning QVariant reads the
  // value to save, and one taking a QVariant shows the stored value. The returned lambdas copy the
  // pointer e; a reference to it would dangle as soon as the builder returns.
  const auto texto = [](QLineEdit* e) { return [e] { return QVariant(e->text().trimmed()); }; };
  const auto digitos = [](QLineEdit* e) { return [e] { return QVariant(FExtraiDigitos(e->text())); }; };
  const auto telefone = [](QLineEdit* e) {
    return [e](const QVariant& v) { e->setText(v.isNull() ? QString() : FFormataTelefone(v.toString())); };
  };
  adicionaCampo({QStringLiteral("NOME"), m_nome, true, true, [this] { return NomeExit2(); }});
  adicionaCampo({QStringLiteral("ENDERECO"), m_endereco, true, true, [this] { return EnderecoExit2(); }});
  adicionaCampo({QStringLiteral("NUMERO"), m_numero});
  adicionaCampo({QStringLiteral("BAIRRO"), m_bairro, true, true, [this] { return FValidaBairroTransp(); }});
  // The state is upper-cased once more on reading, because only typed text passes through
  // caixaTransp.
  adicionaCampo({QStringLiteral("ESTADO"), m_estado, true, true, [this] { return EstadoExit2(); },
                 [this] { return QVariant(m_estado->text().trimmed().toUpper()); }});
  adicionaCampo({QStringLiteral("CODCIDADE"), m_codCidade, true, true, [this] { return CodCidadeExit2(); },
                 [this] {
                   // The code is saved in the same five-character form that CodCidadeExit2 looks
                   // up: "12" becomes "00012". A blank stays blank instead of turning into
                   // "00000".
                   const QString c = m_codCidade->text().trimmed();
                   return QVariant(c.isEmpty() ? c : FZeroEsquerda(c, 5));
                 }});
  // An entry without a column name belongs to the field list but stands for no column; the city is
  // saved through m_codCidade. Both widgets share one check, so it runs whichever of them is left.
  adicionaCampo({QString(), m_listaCidades, true, true, [this] { return CodCidadeExit2(); }});
  // Left with Enter and nothing of the address filled yet, the postal code brings it.
  adicionaCampo({QStringLiteral("CEP"), m_cep, true, true,
                 [this] {
                   // All four must be blank, so the look-up never replaces an address that was
                   // already typed or loaded. The check after it runs in either case, on whatever
                   // code the look-up left in the edit.
                   if (m_endereco->text().trimmed().isEmpty() && m_bairro->text().trimmed().isEmpty() &&
                       m_estado->text().trimmed().isEmpty() && m_codCidade->text().trimmed().isEmpty())
                     PBuscaCepTransp();
                   return FValidaCepTransp();
                 },
                 digitos(m_cep)});
  adicionaCampo({QStringLiteral("PESSOA_FJ"), m_tipoPessoa, true, true, [this] { return TipoPessoaExit2(); },
                 [this] { return QVariant(m_tipoPessoa->text().trimmed().toUpper()); }});
  adicionaCampo({QString(), m_listaTipoPessoa, true, true, [this] { return TipoPessoaExit2(); }});
  adicionaCampo({QStringLiteral("CGCCPF"), m_cgcCpf, true, true, [this] { return CGCCPFExit2(); },
                 [this] { return QVariant(semPontuacaoTransp(m_cgcCpf->text())); },
                 [this](const QVariant& v) { m_cgcCpf->setText(v.toString()); }});
  adicionaCampo({QStringLiteral("INSCEST"), m_inscEst, true, true, [this] { return InscEstExit2(); },
                 texto(m_inscEst)});
  // The stored plate is cut to the seven characters the edit admits.
  adicionaCampo({QStringLiteral("PLACA"), m_placa, true, true, [this] { return FValidaPlaca(); }, texto(m_placa),
                 [this](const QVariant& v) { m_placa->setText(v.toString().left(7)); }});
  adicionaCampo({QStringLiteral("FONE"), m_fone, true, true, {}, digitos(m_fone), telefone(m_fone)});
  adicionaCampo({QStringLiteral("FAX"), m_fax, true, true, {}, digitos(m_fax), telefone(m_fax)});
  adicionaCampo({QStringLiteral("CONTATO"), m_contato, true, true, [this] { return FValidaContato(); }});
  adicionaCampo({QStringLiteral("LOCALATUACAO"), m_localAtuacao, true, true, [this] { return FValidaLocalAtuacao(); }});
  adicionaCampo({QStringLiteral("EMAIL"), m_email, true, true, [this] { return FValidaEmailTransp(); }});
  adicionaCampo({QStringLiteral("INSCMUNICIPAL"), m_inscMunicipal, true, true, [this] { return InscEstExit2(); },
                 texto(m_inscMunicipal)});
  adicionaCampo({QStringLiteral("HOMEPAGE"), m_homePage});
  adicionaCampo({QStringLiteral("INTEGRAECOM"), m_integraEcom});
  adicionaCampo({QStringLiteral("CADFORNECEDOR"), m_cadFornecedor});
  adicionaCampo({QStringLiteral("TRANSPORTEPROPRIO"), m_transporteProprio});
  adicionaCampo({QStringLiteral("CODEMFORNECE"), m_codEmFornece, true, true, [this] { return CodEmForneceExit2(); },
                 [this] {
                   // A blank code gives a null QVariant, so that no supplier is told apart from a
                   // supplier whose code is empty or all zeros.
                   const QString c = m_codEmFornece->text().trimmed();
                   return c.isEmpty() ? QVariant() : QVariant(FZeroEsquerda(c, 6));
                 }});
  adicionaCampo({QStringLiteral("OBSERVACAO"), m_observacao});
  // Buttons that serve the fields follow them.
  adicionaCampo({QString(), m_btBuscaCep});
  adicionaCampo({QString(), m_btIncluiCidade});

  // Person kind: the list beside it and the document mask follow it.
  connect(m_tipoPessoa, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Reacts to typing and to setText alike. While the edit is disabled only the list follows: the
    // mask is left alone and the CNPJ button goes off. PMostraTipoPessoa and PCamposLimpa block
    // this signal and do the related steps themselves. A letter other than F or J changes nothing
    // here and is refused later by TipoPessoaExit2.
    const QString tipo = t.trimmed().toUpper();
    if (tipo == u"F" || tipo == u"J") {
      m_listaTipoPessoa->setCurrentIndex(tipo == u"F" ? 0 : 1);
      if (m_tipoPessoa->isEnabled()) PAplicaMascaraDocumento(tipo);
      m_btRecuperaCnpj->setEnabled(m_tipoPessoa->isEnabled() && tipo == u"J");
    } else if (tipo.isEmpty()) {
      m_listaTipoPessoa->setCurrentIndex(-1);
    }
  });
  connect(m_listaTipoPessoa, &QComboBox::activated, this, [this](int i) {
    // Setting the text lets the handler above choose the mask. The document is emptied after that,
    // even when the same kind is picked again.
    m_tipoPessoa->setText(i == 0 ? QStringLiteral("F") : QStringLiteral("J"));
    m_cgcCpf->clear();
    m_btRecuperaCnpj->setEnabled(i == 1);
    if (FEscolhaPeloMouse()) focusNextChild();
  });
  // City list: its choice gives the city code and state; a choice made with
  // the mouse moves on.
  connect(m_listaCidades, &QComboBox::activated, this, [this](int i) {
    if (i < 0) return;
    // The item data holds the city code, put there by PCarregaCidades; the visible text is only
    // the name.
    m_codCidade->setText(m_listaCidades->itemData(i).toString());
    if (FEscolhaPeloMouse()) focusNextChild();
  });
  // Follows typing only. Code that fills the city calls PMostraCidadeNaLista itself, or reaches it
  // through CodCidadeExit2.
  connect(m_codCidade, &QLineEdit::textEdited, this, [this] { PMostraCidadeNaLista(); });
  // An open list gets its keys in the view and its mouse presses in the viewport, so eventFilter
  // needs both objects to recognise it.
  m_vistasListas[0] = {m_listaTipoPessoa->view(), m_listaTipoPessoa->view()->viewport()};
  m_vistasListas[1] = {m_listaCidades->view(), m_listaCidades->view()->viewport()};
  // Focus moving between the address fields: the state is checked when it is
  // left by any means (Enter runs it as every field's check), the city fields
  // check the state before they are entered, and the second status panel
  // follows the field.
  connect(qApp, &QApplication::focusChanged, this, &TFCadTrans::PFocoMudou);
  // The supplier link.
  connect(m_cadFornecedor, &QCheckBox::toggled, this, [this](bool marcado) {
    // While the box is disabled its changes come from showing or clearing a record. Going on would
    // then move the focus and empty the supplier code of the record on screen.
    if (!m_cadFornecedor->isEnabled()) return;
    m_codEmFornece->setEnabled(marcado);
    if (marcado) {
      TMessageUtil::PFoco(m_codEmFornece);
    } else {
      m_codEmFornece->clear();
      TMessageUtil::PFoco(BtOk());
    }
  });
  connect(m_codEmFornece, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) m_nomeFornecedor->clear();
  });
  connect(m_ajudaFornecedor, &QToolButton::clicked, this, [] { TMessageUtil::FInformacao(FTextoAjudaFornecedor()); });
  // Phones show their digits while edited and are formatted when left.
  for (QLineEdit* e : {m_fone, m_fax})
    connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(FFormataTelefone(FExtraiDigitos(e->text()))); });
  connect(m_btBuscaCep, &QToolButton::clicked, this, [this] { PBuscaCepTransp(); });
  connect(m_btRecuperaCnpj, &QPushButton::clicked, this, [this] { btnRecuperaCPFCNPJClick(); });
  connect(m_btIncluiCidade, &QPushButton::clicked, this, [] {
    // The button does nothing when no city window is registered under this name.
    if (TCatalogoJanelas::existe(QStringLiteral("CadCid"))) TCatalogoJanelas::abrir(QStringLiteral("CadCid"));
  });

  // The search panel replaces the common search grid.
  disconnect(BtPesq(), &QPushButton::clicked, this, &TFrmCadastro::BtPesqClick);
  connect(BtPesq(), &QPushButton::clicked, this, &TFCadTrans::PAbrePesquisa);
  connect(BtVoltar(), &QPushButton::clicked, this, [this] { PFechaPesquisa(); });
  connect(m_btPesquisar, &QPushButton::clicked, this, &TFCadTrans::BtPesquisarClick);
  connect(m_gradePesq, &QAbstractItemView::doubleClicked, this, [this] { PEscolhePesquisa(); });
  // Without the disconnects one click would run both handlers and move twice. The base versions
  // are still used: PNavegaTransp calls them while no search result is being walked.
  disconnect(BtAnterior(), &QPushButton::clicked, this, &TFrmCadastro::BtAnteriorClick);
  disconnect(BtProximo(), &QPushButton::clicked, this, &TFrmCadastro::BtProximoClick);
  connect(BtAnterior(), &QPushButton::clicked, this, [this] { PNavegaTransp(false); });
  connect(BtProximo(), &QPushButton::clicked, this, [this] { PNavegaTransp(true); });
}

// ------------------------------------------------------------------ helpers

QString TFCadTrans::statusPainel2() const { return m_status2 ? m_status2->text() : QString(); }
bool TFCadTrans::pesquisaAberta() const { return m_painelPesquisa->isVisible(); }

bool TFCadTrans::recusa(QWidget* campo, const QString& mensagem, bool limpa)
{
  // The common end of a failed check: message, optional clearing, focus back on the field. Its
  // constant false lets a check refuse in one statement with "return recusa(...)". Only line edits
  // are cleared; for another widget limpa has no effect.
  TMessageUtil::FAlerta(mensagem);
  if (limpa)
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->clear();
  TMessageUtil::PFoco(campo);
  return false;
}

QString TFCadTrans::FParametro(const QString& tabela, const QString& campo)
{
  try {
    // A column that does not exist, like a failed query, reads as an empty text. The callers
    // compare with "S" or "1", so an option that cannot be read counts as switched off.
    if (!FExisteCampo(conexao(), tabela, campo)) return {};
    return FBuscaValorCampo(tabela, campo, conexao()).trimmed();
  } catch (const EErro&) {
    return {};
  }
}

bool TFCadTrans::FValidaXml(QLineEdit* campo, const QString& rotulo)
{
  // The returned text is both verdict and message: empty means that nothing in the field was
  // refused. The field is not cleared, so the user can correct the character in place.
  const QString mensagem = transportadora::FMensagemCaracteresXml(campo->text(), rotulo);
  if (mensagem.isEmpty()) return true;
  return recusa(campo, mensagem);
}

bool TFCadTrans::FEstadoCadastrado(const QString& estado)
{
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT ESTADO FROM ESTADOS WHERE ESTADO = :PESTADO"));
  q.ParamByName(QStringLiteral("PESTADO")).setAsString(estado);
  q.Open();
  return !q.IsEmpty();
}

QString TFCadTrans::FCodigoCidade(const QString& cidade, const QString& estado)
{
  // Compares the name exactly as given, so the callers bring it to the case of the table
  // beforehand. Without a match the result is empty; with several, the first row is taken.
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("select * from cidades where Cidade = :PCidade and ESTADO = :PUF"));
  q.ParamByName(QStringLiteral("PCidade")).setAsString(cidade);
  q.ParamByName(QStringLiteral("PUF")).setAsString(estado);
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed();
}

void TFCadTrans::PCarregaCidades(const QString& estado)
{
  // clear() also loses the selection, which is why the method ends by selecting the typed code
  // again. Each item carries its trimmed code as data for findData. With an empty state the cities
  // of all states are listed.
  m_listaCidades->clear();
  TConsulta q(conexao());
  if (estado.isEmpty()) {
    q.setSQL(QStringLiteral("SELECT CODCIDADE, CIDADE FROM CIDADES ORDER BY CIDADE"));
  } else {
    q.setSQL(QStringLiteral("SELECT CODCIDADE, CIDADE FROM CIDADES WHERE ESTADO = :PESTADO ORDER BY CIDADE"));
    q.ParamByName(QStringLiteral("PESTADO")).setAsString(estado);
  }
  q.Open();
  for (q.First(); !q.Eof(); q.Next())
    m_listaCidades->addItem(q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed(),
                            q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed());
  PMostraCidadeNaLista();
}

void TFCadTrans::PMostraCidadeNaLista()
{
  const QString c = m_codCidade->text().trimmed();
  // Typing "12" already looks for "00012". findData gives -1 for a code outside the loaded list,
  // and index -1 simply shows no city.
  m_listaCidades->setCurrentIndex(c.isEmpty() ? -1 : m_listaCidades->findData(FZeroEsquerda(c, 5)));
}

void TFCadTrans::PAplicaMascaraDocumento(const QString& tipo)
{
  // The order matters: digits out, mask changed, digits back in. Text written for one mask would
  // be fitted wrongly into the other. The digits 12345678901 with kind "F" appear as
  // 123.456.789-01; any other kind than "F" or "J" removes the mask.
  const QString digitos = FSomenteNumeros(m_cgcCpf->text());
  const QString mascara = tipo == u"J" ? kTranspMascaraCnpj : tipo == u"F" ? kTranspMascaraCpf : QString();
  if (m_cgcCpf->inputMask() != mascara) m_cgcCpf->setInputMask(mascara);
  m_cgcCpf->setText(digitos);
}

void TFCadTrans::PMostraTipoPessoa(const QString& tipo)
{
  // With the signal blocked, the handler that sets mask, list and button does not run. The list is
  // therefore set here, and the mask is left to the caller: CGCCPFExit2 and PMostraDados both
  // apply it right afterwards.
  const QSignalBlocker bloqueio(m_tipoPessoa);
  m_tipoPessoa->setText(tipo);
  m_listaTipoPessoa->setCurrentIndex(tipo == u"F" ? 0 : tipo == u"J" ? 1 : -1);
}

QString TFCadTrans::FNomeFornecedor(const QString& codigo)
{
  // Serves display only: a blank or unknown code gives an empty name and no message.
  // CodEmForneceExit2 is the one that refuses an unknown supplier.
  if (codigo.trimmed().isEmpty()) return {};
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT NOME FROM FORNECE WHERE (CODFORNEC = :PCODFORNEC)"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(FZeroEsquerda(codigo.trimmed(), 6));
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
}

// ------------------------------------------------------------------ modes

void TFCadTrans::HabilitaOpcao()
{
  // Returning to idle ends the walk through the search result, so previous and next work on the
  // table again.
  m_navegaPesquisa = false;
  m_linhaPesquisa = -1;
  if (m_status2) m_status2->clear();
  TFrmCadastro::HabilitaOpcao();
  // Anterior and Próximo stay on the panel, disabled, while idle.
  if (FNivelAcessoTela() != u"0") {
    BtAnterior()->show();
    BtProximo()->show();
  }
}

// An inclusion always counts as editing, a change only once the fields are open; m_nome stands for
// all of them. Until then the focus rules must not ask for a state or a city.
bool TFCadTrans::FEditando() const { return Opcao() == u"I" || (Opcao() == u"A" && m_nome->isEnabled()); }

void TFCadTrans::PFocoMudou(QWidget* antigo, QWidget* novo)
{
  // Only moves within the window: a message box taking the focus and giving it
  // back starts nothing; nor does leaving the operation with Cancelar or Sair.
  if (!antigo || !novo || !isAncestorOf(antigo) || !isAncestorOf(novo)) return;
  if (novo == BtCancelar() || novo == BtSair()) return;
  if (m_focoEmCurso || !FEditando() || FUltimaTeclaEsc()) return;
  // The messages and PFoco calls below move the focus themselves and would enter this method
  // again. The scope guard releases the flag on every return, including those after a refusal and
  // those caused by an exception.
  m_focoEmCurso = true;
  const auto fim = qScopeGuard([this] { m_focoEmCurso = false; });
  // After Enter the check of the field being left has already run, so the steps below use this
  // flag to avoid asking or warning twice. A Tab or a mouse click has had no such check.
  const bool enter = FUltimaTeclaEnter();
  if (antigo == m_codCidade && m_status2) m_status2->clear();
  if (antigo == m_estado) {
    // Enter has already run the field's own check.
    if (!enter && m_estado->isEnabled() && !EstadoExit2()) return;
  } else if (novo == m_codCidade || novo == m_listaCidades) {
    // The city is looked up within the state, so the city fields cannot be entered before a
    // registered state is there. recusa sends the focus back to the state.
    const QString estado = m_estado->text().trimmed().toUpper();
    if (estado.isEmpty()) {
      recusa(m_estado, QStringLiteral("O estado não pode ficar em branco."));
      return;
    }
    if (!FEstadoCadastrado(estado)) {
      recusa(m_estado, QStringLiteral("O estado não está cadastrado."), true);
      return;
    }
    // Reached with Enter and no city yet: the list opens.
    if (novo == m_listaCidades && enter && m_codCidade->text().trimmed().isEmpty()) PAbreLista(m_listaCidades);
  } else if (novo == m_listaTipoPessoa && enter && m_tipoPessoa->text().trimmed().isEmpty()) {
    // Reached with Enter and no kind yet: the list opens on "Física".
    m_tipoPessoa->setText(QStringLiteral("F"));
    PAbreLista(m_listaTipoPessoa);
  }
  if (antigo == m_cep && !enter && m_cep->isEnabled() && !FSomenteNumeros(m_cep->text()).isEmpty() &&
      m_endereco->text().trimmed().isEmpty() && m_bairro->text().trimmed().isEmpty() &&
      m_estado->text().trimmed().isEmpty() && m_codCidade->text().trimmed().isEmpty()) {
    // The same look-up that Enter starts in the postal code's own check, here for leaving by Tab
    // or mouse. It needs at least one digit and an address that is still entirely blank.
    PBuscaCepTransp();
    return;
  }
  // Phones are edited as their digits and formatted again when left.
  if (novo == m_fone || novo == m_fax) {
    auto* e = static_cast<QLineEdit*>(novo);
    e->setText(FExtraiDigitos(e->text()));
  }
  if (novo == m_codCidade && m_status2) {
    // Puts back the window's font, since the F9 hint of an inclusion leaves the label bold.
    m_status2->setFont(font());
    m_status2->setText(QStringLiteral("Clique no botão ao lado ou aperte F2 para incluir uma cidade."));
  } else if (novo == m_cep && m_status2) {
    m_status2->clear();
  }
}

void TFCadTrans::PAbreLista(QComboBox* lista)
{
  // Forgets the key of an earlier list, so that it does not decide FEscolhaPeloMouse for this one.
  m_teclaNaLista = 0;
  QPointer<QComboBox> l = lista;
  // The list opens from the event loop, after the focus change under way has finished. By then it
  // may have lost the focus or been destroyed, hence hasFocus and the QPointer.
  QTimer::singleShot(0, this, [l] {
    if (l && l->hasFocus()) l->showPopup();
  });
}

void TFCadTrans::PCamposEnabled()
{
  // The base goes first and enables the fields as a group; the two lines after it then correct
  // those that depend on another value. In the other order the base would undo them.
  TFrmCadastro::PCamposEnabled();
  m_codEmFornece->setEnabled(m_cadFornecedor->isChecked());
  m_btRecuperaCnpj->setEnabled(m_tipoPessoa->text().trimmed() == u"J");
}

void TFCadTrans::PCamposLimpa()
{
  TFrmCadastro::PCamposLimpa();
  {
    // Blocked so that clearing does not set off the kind handler; the list, the mask and the
    // document are reset by hand below.
    const QSignalBlocker bloqueio(m_tipoPessoa);
    m_tipoPessoa->clear();
  }
  // With no mask either document can be typed. CGCCPFExit2 picks the mask afterwards from the
  // number of digits.
  m_cgcCpf->setInputMask(QString());
  m_cgcCpf->clear();
  m_listaTipoPessoa->setCurrentIndex(-1);
  m_nomeFornecedor->clear();
  m_codEmFornece->clear();
}

void TFCadTrans::PExecutaOpcao()
{
  TFrmCadastro::PExecutaOpcao();
  m_abas->setCurrentIndex(0);
  if (m_status2) m_status2->clear();
  // An inclusion gets its code from ProximoCod, so the key is closed and typing starts at the
  // document, whose check may already set the person kind and the supplier.
  if (Opcao() == u"I") {
    if (m_status2) {
      m_status2->setText(kTranspMsgF9);
      QFont f = m_status2->font();
      f.setBold(true);
      m_status2->setFont(f);
    }
    m_cgcCpf->setInputMask(QString());
    campoChave()->setEnabled(false);
    TMessageUtil::PFoco(m_cgcCpf);
  }
}

void TFCadTrans::ProximoCod()
{
  // The next code is worked out from the last record, so the special order is dropped and the
  // table refreshed before Last(). On an empty table ultimo stays empty and FProximoCodigo
  // receives an empty text.
  tabela()->setOrdem({});
  tabela()->Refresh();
  QString ultimo;
  if (!tabela()->IsEmpty()) {
    tabela()->Last();
    ultimo = tabela()->texto(QStringLiteral("CODTRANSPT"));
  }
  QString codigo;
  try {
    codigo = transportadora::FProximoCodigo(ultimo);
  } catch (const EErro& e) {
    // No code is left (or the last one is not a number): no inclusion starts.
    TMessageUtil::FAlerta(e.mensagem());
    BtCancelarClick();
    return;
  }
  campoChave()->setText(codigo);
  campoChave()->setEnabled(false);
  TMessageUtil::PFoco(m_cgcCpf);
}

void TFCadTrans::PMostraDados()
{
  TFrmCadastro::PMostraDados();
  const QString estado = tabela()->texto(QStringLiteral("ESTADO")).trimmed();
  // The base has already shown the city code. Loading the list for the record's state ends by
  // selecting that code, so no separate step is needed.
  PCarregaCidades(estado);
  const QString tipo = tabela()->texto(QStringLiteral("PESSOA_FJ")).trimmed();
  // Anything but "F" is shown as a company.
  PMostraTipoPessoa(tipo == u"F" ? QStringLiteral("F") : QStringLiteral("J"));
  // The mask is chosen before the digits are written, by the same rule as the kind above: only "F"
  // gets the CPF mask.
  m_cgcCpf->setInputMask(tipo == u"F" ? kTranspMascaraCpf : kTranspMascaraCnpj);
  m_cgcCpf->setText(FSomenteNumeros(tabela()->texto(QStringLiteral("CGCCPF"))));
  m_integraEcom->setChecked(m_ecommerce && tabela()->texto(QStringLiteral("INTEGRAECOM")) == u"S");
  // The supplier link is closed while a record is merely shown. PCamposEnabled opens the code
  // again when the box is ticked.
  m_cadFornecedor->setEnabled(false);
  m_codEmFornece->setEnabled(false);
  m_nomeFornecedor->setText(FNomeFornecedor(tabela()->texto(QStringLiteral("CODEMFORNECE"))));
}

QVariantMap TFCadTrans::FValoresCampos()
{
  QVariantMap valores = TFrmCadastro::FValoresCampos();
  // With the shop integration off the box is hidden and shown unticked, so its value says nothing
  // about the record. Leaving it out keeps it from being saved over the stored one.
  if (!m_ecommerce) valores.remove(QStringLiteral("INTEGRAECOM"));
  return valores;
}

bool TFCadTrans::FValidaTudo()
{
  // Spaces go first, so the checks see the same text that will be saved. The first tab is brought
  // forward because the fields checked below are on it, and a field on a hidden tab could not take
  // the focus.
  PLimpaEspacosEdits(painelCampos());
  m_abas->setCurrentIndex(0);
  if (!FValidaChave()) return false;
  // Deleting at the code prompt ends Ok: nothing else is checked or saved.
  if (Opcao() == u"E") return false;
  // The order carries dependencies: the state check loads the cities before the city is checked,
  // and the document check sets the person kind that the state registration check reads. && stops
  // at the first refusal, so the user is sent to one field at a time.
  return NomeExit2() && EnderecoExit2() && FValidaBairroTransp() && EstadoExit2() && CodCidadeExit2() &&
         FValidaCepTransp() && TipoPessoaExit2() && CGCCPFExit2() && InscEstExit2() && FValidaEmailTransp() &&
         FValidaPlaca() && CodEmForneceExit2();
}

QString TFCadTrans::FMotivoEmUso()
{
  try {
    // The returned text is the reason that holds back the deletion, so an error message has the
    // same effect as a carrier in use.
    return transportadora::FMotivoEmUso(tabela()->conexao(), tabela()->texto(QStringLiteral("CODTRANSPT")));
  } catch (const EErro& e) {
    // The check could not be made: the carrier is not deleted.
    return e.mensagem();
  }
}

// ------------------------------------------------------------------ field checks

bool TFCadTrans::NomeExit2()
{
  // A disabled field passes, here and in the other checks, so calling them outside an edit neither
  // warns nor moves the focus.
  if (!m_nome->isEnabled()) return true;
  if (m_nome->text().trimmed().isEmpty())
    return recusa(m_nome, QStringLiteral("O nome da transportadora não pode ficar em branco."));
  return FValidaXml(m_nome, QStringLiteral("Nome"));
}

bool TFCadTrans::EnderecoExit2()
{
  if (!m_endereco->isEnabled()) return true;
  if (m_endereco->text().trimmed().isEmpty())
    return recusa(m_endereco, QStringLiteral("O Endereco não pode ficar em branco."));
  return FValidaXml(m_endereco, QStringLiteral("Endereço"));
}

bool TFCadTrans::FValidaBairroTransp()
{
  if (!m_bairro->isEnabled()) return true;
  if (m_bairro->text().trimmed().isEmpty()) return recusa(m_bairro, QStringLiteral("O Bairro não pode ficar em branco."));
  return FValidaXml(m_bairro, QStringLiteral("Bairro"));
}

bool TFCadTrans::FValidaContato()
{
  // The contact may stay blank; only characters that the XML files cannot take are refused. The
  // area of operation follows the same rule.
  if (!m_contato->isEnabled()) return true;
  return FValidaXml(m_contato, QStringLiteral("Contato"));
}

bool TFCadTrans::FValidaLocalAtuacao()
{
  if (!m_localAtuacao->isEnabled()) return true;
  return FValidaXml(m_localAtuacao, QStringLiteral("Local de atuação"));
}

bool TFCadTrans::EstadoExit2()
{
  if (!m_estado->isEnabled()) return true;
  const QString estado = m_estado->text().trimmed().toUpper();
  if (estado.isEmpty()) return recusa(m_estado, QStringLiteral("O estado não pode ficar em branco."));
  if (!FEstadoCadastrado(estado)) return recusa(m_estado, QStringLiteral("O estado não está cadastrado."), true);
  m_estado->setText(estado);
  // Reloading leaves the typed city code as it is. When it belongs to another state the list shows
  // no selection, and CodCidadeExit2 refuses it because its query includes the state.
  PCarregaCidades(estado);
  return true;
}

bool TFCadTrans::CodCidadeExit2()
{
  if (m_status2) m_status2->clear();
  if (!m_codCidade->isEnabled()) return true;
  const QString codigo = m_codCidade->text().trimmed();
  if (codigo.isEmpty()) {
    // This check also serves the list. When the list is the one being left, an empty code passes
    // instead of pulling the focus back to the code edit.
    if (m_listaCidades->hasFocus()) return true;
    return recusa(m_codCidade, QStringLiteral("Cidade não pode ficar em branco."));
  }
  const QString cod = FZeroEsquerda(codigo, 5);
  m_codCidade->setText(cod);
  TConsulta q(conexao());
  const QString estado = m_estado->text().trimmed().toUpper();
  if (estado.isEmpty()) {
    q.setSQL(QStringLiteral("SELECT CODCIDADE FROM CIDADES WHERE CODCIDADE = :PCOD"));
  } else {
    q.setSQL(QStringLiteral("SELECT CODCIDADE FROM CIDADES WHERE CODCIDADE = :PCOD AND ESTADO = :PESTADO"));
    q.ParamByName(QStringLiteral("PESTADO")).setAsString(estado);
  }
  q.ParamByName(QStringLiteral("PCOD")).setAsString(cod);
  q.Open();
  if (q.IsEmpty()) {
    m_listaCidades->setCurrentIndex(-1);
    return recusa(m_codCidade, QStringLiteral("Código da cidade não cadastrada."), true);
  }
  // The list may still hold the cities of another state, or none. It is loaded again only when the
  // code is missing from it, so an ordinary pass costs one query.
  if (m_listaCidades->findData(cod) < 0) PCarregaCidades(estado);
  PMostraCidadeNaLista();
  return true;
}

bool TFCadTrans::FValidaCepTransp()
{
  if (!m_cep->isEnabled()) return true;
  const QString cep = FSomenteNumeros(m_cep->text());
  if (!cep.isEmpty() && cep.size() == 8) {
    struct TLinhaCep {
      QString rua, bairro, cidade, uf;
    };
    QList<TLinhaCep> linhas;
    // The postal code table is optional. Without it linhas stays empty, which the block below
    // treats like a code that was not found.
    if (FExisteTabela(conexao(), QStringLiteral("CEP"))) {
      TConsulta q(conexao());
      q.setSQL(QStringLiteral("select * from cep where Cep = :PCep"));
      q.ParamByName(QStringLiteral("PCep")).setAsString(cep);
      q.Open();
      for (q.First(); !q.Eof(); q.Next())
        linhas.append({q.FieldByName(QStringLiteral("RUA")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("BAIRRO1")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed(),
                       q.FieldByName(QStringLiteral("UF")).AsString().trimmed()});
    }
    if (linhas.isEmpty() &&
        FParametro(QStringLiteral("PARATLM"), QStringLiteral("BLOQUEIACEPNAOCADASTRADO")) == u"S") {
      TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                            QStringLiteral("CEP não cadastrado.\rPara cadastrá-lo, acesse: Cadastros > "
                                           "Cidades/Estados/CEP."));
      m_cep->clear();
      TMessageUtil::PFoco(m_cep);
      return false;
    }
    // Fills a blank address only. A single row also gives street and district; with several rows
    // just state and city are filled. The state is set before the city, whose code is searched
    // within it.
    if (!linhas.isEmpty() && m_endereco->text().trimmed().isEmpty() && m_bairro->text().trimmed().isEmpty() &&
        m_estado->text().trimmed().isEmpty()) {
      const TLinhaCep& l = linhas.size() == 1 ? linhas[0] : linhas[1];
      if (linhas.size() == 1) {
        m_endereco->setText(l.rua);
        m_bairro->setText(l.bairro);
      }
      m_estado->setText(l.uf);
      PCarregaCidades(l.uf);
      m_codCidade->setText(FCodigoCidade(l.cidade, l.uf));
      CodCidadeExit2();
    }
  }
  // A blank code passes, and eight digits were dealt with above. Seven digits such as 1234567 skip
  // that block and are refused here.
  if (!cep.isEmpty() && cep.size() != 8) return recusa(m_cep, QStringLiteral("CEP inválido."), true);
  return true;
}

bool TFCadTrans::TipoPessoaExit2()
{
  if (!m_tipoPessoa->isEnabled()) return true;
  const QString tipo = m_tipoPessoa->text().trimmed().toUpper();
  // Works like recusa, except that it uses a titled message and always empties the field.
  const auto recusaTipo = [this](const QString& mensagem) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Aviso"), mensagem);
    m_tipoPessoa->clear();
    TMessageUtil::PFoco(m_tipoPessoa);
    return false;
  };
  if (tipo.isEmpty()) return recusaTipo(QStringLiteral("Tipo Pessoa não pode ficar em branco."));
  if (tipo != u"F" && tipo != u"J") return recusaTipo(QStringLiteral("Tipo Pessoa inválido."));
  m_listaTipoPessoa->setCurrentIndex(tipo == u"F" ? 0 : 1);
  return true;
}

bool TFCadTrans::CGCCPFExit2()
{
  if (!m_cgcCpf->isEnabled()) return true;
  const QString digitos = FSomenteNumeros(m_cgcCpf->text()).trimmed();
  // With "S" a blank or invalid document fails the check; otherwise the user is only warned and
  // may go on.
  const bool bloqueia = FParametro(QStringLiteral("PARACAD"), QStringLiteral("BLOQCGCINVTRN")) == u"S";
  // The person kind follows the number of digits.
  const QString tipo = digitos.size() <= 11 ? QStringLiteral("F") : QStringLiteral("J");
  // Up to 11 digits give "F" and from 12 on "J": a CPF of 11 is a person, a CNPJ of 14 a company.
  // No digits at all also give "F". The kind must be set before the mask, which is chosen by it.
  PMostraTipoPessoa(tipo);
  PAplicaMascaraDocumento(tipo);
  m_btRecuperaCnpj->setEnabled(tipo == u"J");
  if (digitos.isEmpty()) {
    if (bloqueia) {
      TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                            QStringLiteral("CNPJ/CPF não pode ficar em branco."));
      TMessageUtil::PFoco(m_cgcCpf);
      return false;
    }
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                          QStringLiteral("Atenção: CNPJ/CPF está em branco."));
    return true;
  }
  if (!FValidaCpfCnpj(digitos, tipo)) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                          tipo == u"F" ? QStringLiteral("CPF inválido.") : QStringLiteral("CNPJ inválido."));
    if (bloqueia) {
      m_cgcCpf->clear();
      TMessageUtil::PFoco(m_cgcCpf);
      return false;
    }
  }
  // A supplier with the same document: the carrier is linked to it, or not saved.
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("select codfornec from fornece where fornece.cgccpf = :cgccpf"));
  q.ParamByName(QStringLiteral("cgccpf")).setAsString(digitos);
  q.Open();
  // The question is asked only while no supplier is linked. Once the link is made, the repeated
  // check on saving passes over it without asking again.
  if (!q.IsEmpty() && m_codEmFornece->text().trimmed().isEmpty()) {
    const QString codigo = q.FieldByName(QStringLiteral("CODFORNEC")).AsString().trimmed();
    if (!TMessageUtil::FConfirmacao(QStringLiteral("Existe um fornecedor com esse CPF/CNPJ. Deseja fazer a "
                                                   "amarração\rentre a transportadora que está sendo cadastrado e o "
                                                   "fornecedor?")))
      return false;
    // Ticking the box runs its toggled handler, which opens the supplier code. If it was ticked
    // already no signal comes, so the field is enabled here explicitly; a disabled one would pass
    // the check below without its name being looked up.
    m_cadFornecedor->setChecked(true);
    m_codEmFornece->setEnabled(true);
    m_codEmFornece->setText(codigo);
    if (!CodEmForneceExit2()) return false;
  }
  TMessageUtil::PFoco(m_placa);
  return true;
}

bool TFCadTrans::InscEstExit2()
{
  if (!m_inscEst->isEnabled()) return true;
  // Both registrations are cleaned because this check serves both fields. Only the state
  // registration is validated further down.
  m_inscEst->setText(TFuncoesTexto::FTrocaCaracteresEspeciais(m_inscEst->text(), true));
  m_inscMunicipal->setText(TFuncoesTexto::FTrocaCaracteresEspeciais(m_inscMunicipal->text(), true));
  const QString estado = m_estado->text().trimmed().toUpper();
  // The rule for the number depends on the state, so a missing state is dealt with before anything
  // else.
  if (estado.isEmpty()) return EstadoExit2();
  const QString inscricao = m_inscEst->text().trimmed().toUpper();
  const QString tipo = m_tipoPessoa->text().trimmed().toUpper();
  const bool bloqueia = FParametro(QStringLiteral("PARACAD"), QStringLiteral("BLOQIEINVTRN")) == u"S";
  // Only a carrier that is not a person is asked for a registration. Depending on the parameter a
  // blank one is refused or merely warned about.
  if (inscricao.isEmpty() && tipo != u"F") {
    if (bloqueia) {
      TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                            QStringLiteral("Inscrição Estadual não pode ficar em branco."));
      TMessageUtil::PFoco(m_inscEst);
      return false;
    }
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                          QStringLiteral("Atenção: Inscrição Estadual está em branco."));
    return true;
  }
  // Searching for "ISENT" accepts "ISENTO" and the shorter form alike. For a person the number is
  // not checked at all.
  if (inscricao.contains(QStringLiteral("ISENT")) || tipo == u"F") return true;
  // A state outside the list has no rule to check the number with. The city goes together with the
  // state, because its code is only valid within it.
  if (!transportadora::FEstadosInscricao().contains(estado)) {
    TMessageUtil::FAlerta(QStringLiteral("Estado inválido favor verificar."));
    m_inscEst->clear();
    m_estado->clear();
    m_codCidade->clear();
    TMessageUtil::PFoco(m_estado);
    return false;
  }
  if (FValidaInscricaoEstadual(inscricao, estado)) return true;
  TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Atenção"),
                        QStringLiteral("Inscrição estadual inválida para o estado."));
  TMessageUtil::PFoco(m_inscEst);
  if (!bloqueia) return true;
  m_inscEst->clear();
  return false;
}

bool TFCadTrans::FValidaEmailTransp()
{
  if (!m_email->isEnabled() || transportadora::FEmailValido(m_email->text())) return true;
  // The message sends the focus to the e-mail edit, so its tab has to be in front first.
  m_abas->setCurrentIndex(0);
  return recusa(m_email, QStringLiteral("Email inválido."));
}

bool TFCadTrans::FValidaPlaca()
{
  if (!m_placa->isEnabled() || m_placa->text().trimmed().isEmpty()) return true;
  TValidaPlacaVeiculo placa(m_placa->text());
  bool valida = false;
  try {
    // When the check itself fails with an error, valida stays false and the plate is emptied, just
    // as for an invalid one. A blank plate never gets this far.
    valida = placa.FPlacaValida(m_placa->text());
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  if (valida) return true;
  m_placa->clear();
  TMessageUtil::PFoco(m_placa);
  return false;
}

bool TFCadTrans::CodEmForneceExit2()
{
  if (!m_codEmFornece->isEnabled()) return true;
  // On the way to cancelling or leaving, the supplier is not checked. Otherwise a blank code would
  // open the search dialog in front of a user who wants to give up.
  QWidget* foco = focusWidget();
  if (foco == BtCancelar() || foco == BtSair()) return true;
  if (m_codEmFornece->text().trimmed().isEmpty()) {
    // Opens the supplier search modally. The choice comes back in two global strings, which are
    // emptied after reading so that an old choice cannot be mistaken for a new one. As the check
    // also runs from FValidaTudo, saving with the box ticked and no code brings the dialog up too.
    if (TFPesqFornece::FPesquisa()) {
      m_codEmFornece->setText(VCodFornecPesq);
      m_nomeFornecedor->setText(VNomeFornecPesq);
    } else {
      TMessageUtil::PFoco(m_codEmFornece);
    }
    VCodFornecPesq.clear();
    VNomeFornecPesq.clear();
    // The link box may stay ticked without a supplier.
    if (m_codEmFornece->text().trimmed().isEmpty()) return true;
  }
  // A code from the search takes the same path as a typed one: it is brought to six characters and
  // looked up again, and the name shown is the one found there.
  const QString codigo = FZeroEsquerda(m_codEmFornece->text().trimmed(), 6);
  m_codEmFornece->setText(codigo);
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT NOME FROM FORNECE WHERE (CODFORNEC = :PCODFORNEC)"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  q.Open();
  if (q.IsEmpty()) return recusa(m_codEmFornece, QStringLiteral("Código do fornecedor não cadastrado."), true);
  m_nomeFornecedor->setText(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
  return true;
}

// ------------------------------------------------------------------ address and CNPJ look-ups

void TFCadTrans::PBuscaCepTransp()
{
  const QString cep = FSomenteNumeros(m_cep->text());
  // The service is asked first. When it is switched off, fails or returns no postal code, the
  // local table answers, and the edit is put back to the digits that were asked for.
  if (!FBuscaCepServico(cep)) {
    PBuscaCepTabela(cep);
    m_cep->setText(cep);
  }
  // With an address found, the house number is what remains to be typed; without one, the address
  // itself.
  TMessageUtil::PFoco(m_endereco->text().trimmed().isEmpty() ? static_cast<QWidget*>(m_endereco) : m_numero);
  if (m_status2) m_status2->clear();
}

bool TFCadTrans::FBuscaCepServico(const QString& cep)
{
  if (cep.trimmed().isEmpty()) return false;
  // The switch is a number (1 on); a text "S" also turns it on.
  const QString ligado = FParametro(QStringLiteral("PARACAD"), QStringLiteral("BUSCACEPBRASILAPI"));
  if (ligado != u"1" && ligado != u"S") return false;
  try {
    std::unique_ptr<TJSONConsultaCEP> r;
    {
      // The inner block ends the waiting cursor before the fields are filled, and an exception
      // ends it too.
      TCursorEspera espera;
      r = TCEPService::getInstancia()->ConsultarCEP(cep.trimmed());
    }
    if (!r) return false;
    // Texts from the service are upper-cased here because caixaTransp acts on typing only.
    m_endereco->setText(r->street.toUpper().left(m_endereco->maxLength()));
    m_bairro->setText(r->neighborhood.toUpper().left(m_bairro->maxLength()));
    m_estado->setText(r->state.toUpper().left(2));
    m_cep->setText(FSomenteNumeros(r->cep));
    // The old house number belongs to the previous address.
    m_numero->clear();
    const QString cidade = FCodigoCidade(r->city.toUpper(), m_estado->text());
    if (!cidade.isEmpty()) {
      PCarregaCidades(m_estado->text());
      m_codCidade->setText(cidade);
      PMostraCidadeNaLista();
    }
    // An answer without a postal code counts as none, even though fields were filled: the caller
    // then goes on to the local table.
    return !r->cep.trimmed().isEmpty();
  } catch (const EErro&) {
    // No answer: the local table answers instead, without a message.
    return false;
  }
}

void TFCadTrans::PBuscaCepTabela(const QString& cep)
{
  if (cep.trimmed().isEmpty()) return;
  struct TLinhaCep {
    QString tipo, rua, bairro, cidade, uf;
  };
  QList<TLinhaCep> linhas;
  if (FExisteTabela(conexao(), QStringLiteral("CEP"))) {
    TConsulta q(conexao());
    q.setSQL(QStringLiteral("select * from cep where Cep = :PCep"));
    q.ParamByName(QStringLiteral("PCep")).setAsString(cep.trimmed());
    q.Open();
    // Captures the query by reference, so it is valid only inside this block, on the current row
    // of q.
    const auto texto = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
    for (q.First(); !q.Eof(); q.Next())
      linhas.append({texto("TIPOLOC"), texto("RUA"), texto("BAIRRO1"), texto("CIDADE"), texto("UF")});
  }
  if (linhas.isEmpty()) {
    TMessageUtil::PMostra(TTipoMensagem::Alerta, QStringLiteral("Alerta"), QStringLiteral("CEP não encontrado."));
    return;
  }
  const TLinhaCep& l = linhas[0];
  // The kind of street is put in front when there is one: "AV" and "BRASIL" give "AV. BRASIL". The
  // result is cut to the size of the edit.
  m_endereco->setText((l.tipo.isEmpty() ? l.rua : l.tipo + QStringLiteral(". ") + l.rua).left(m_endereco->maxLength()));
  m_bairro->setText(l.bairro.left(m_bairro->maxLength()));
  m_estado->setText(l.uf);
  // The cities of the state are loaded before the code is set. CodCidadeExit2 then checks the
  // code, zero-fills it and selects it in the list.
  PCarregaCidades(l.uf);
  m_codCidade->setText(FCodigoCidade(l.cidade, l.uf));
  CodCidadeExit2();
  if (linhas.size() > 1) {
    const TLinhaCep& s = linhas[1];
    m_estado->setText(s.uf);
    m_codCidade->setText(FCodigoCidade(s.cidade, l.uf));
    CodCidadeExit2();
  }
}

void TFCadTrans::btnRecuperaCPFCNPJClick()
{
  // The kind decides: only a company can be looked up. Without a kind the user is sent to the list
  // to choose one.
  const QString tipo = m_tipoPessoa->text().trimmed().toUpper();
  if (tipo == u"J") {
    RecuperaCNPJ();
  } else if (tipo == u"F") {
    TMessageUtil::FAlerta(QStringLiteral("Esta pesquisa funciona somente para CNPJ"));
  } else {
    TMessageUtil::FAlerta(QStringLiteral("Informe primeiro se o cadastro é de uma pessoa Física ou Jurídica."));
    TMessageUtil::PFoco(m_listaTipoPessoa);
  }
}

void TFCadTrans::RecuperaCNPJ()
{
  const QString digitos = FSomenteNumeros(m_cgcCpf->text()).trimmed();
  if (digitos.isEmpty()) {
    TMessageUtil::FAlerta(
      QStringLiteral("Para usar essa funcionalidade para pessoa jurídica, é \rnecessário informar um CNPJ válido."));
    return;
  }
  // The document is checked before the service is called. This may also ask about linking a
  // supplier, and a refusal there ends the look-up. With blocking off an invalid number is only
  // warned about and still sent.
  if (!CGCCPFExit2()) return;
  try {
    std::unique_ptr<TJSONConsultaCNPJ> r;
    {
      TCursorEspera espera;
      r = TCPFCNPJService::getInstancia()->ConsultarCNPJ(digitos);
    }
    // Without an address or without telephones nothing is filled.
    if (!r || r->telefones.Count() == 0 ||
        (r->endereco.logradouro.isEmpty() && r->endereco.municipio.isEmpty() && r->endereco.uf.isEmpty() &&
         r->endereco.cep.isEmpty()))
      return;
    // The warning does not stop the filling; the data of an irregular company is shown all the
    // same.
    if (r->situacao.trimmed().toUpper() == u"INAPTA")
      TMessageUtil::FAlerta(QStringLiteral("A situação do CNPJ informado está 'Inativo'.\r(Suspenso, Inapto, Baixada ou "
                                           "Nula) e pode ter sua nfe rejeitada junto a SEFAZ.\r Certifique que o CNPJ "
                                           "digitado está correto."));
    const TJSONEndereco& e = r->endereco;
    m_nome->setText(r->razaoSocial.toUpper().left(m_nome->maxLength()));
    // trimmed() drops the separating space when the service gives no kind of street.
    m_endereco->setText((e.tipoLogradouro + QLatin1Char(' ') + e.logradouro).trimmed().toUpper().left(m_endereco->maxLength()));
    // The number as the service gives it ("S/N" included): only typing is
    // limited to digits.
    m_numero->setText(e.numero);
    m_bairro->setText(e.bairro.toUpper().left(m_bairro->maxLength()));
    m_estado->setText(e.uf.toUpper().left(2));
    m_cep->setText(FSomenteNumeros(e.cep));
    m_email->setText(r->email.toLower().left(m_email->maxLength()));
    // The list must hold the new state's cities before the code is set, or PMostraCidadeNaLista
    // would find nothing to select.
    PCarregaCidades(m_estado->text());
    {
      TConsulta q(conexao());
      // Both sides are compared in upper case, so the spelling in the table may use either.
      q.setSQL(QStringLiteral("select * from cidades where cidades.estado = :PUF and upper(cidades.cidade) = :PCIDADE"));
      q.ParamByName(QStringLiteral("PUF")).setAsString(m_estado->text());
      q.ParamByName(QStringLiteral("PCIDADE")).setAsString(e.municipio.toUpper());
      q.Open();
      if (!q.IsEmpty()) {
        m_codCidade->setText(q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed());
        PMostraCidadeNaLista();
      }
    }
    // Item 0 exists, as an answer without telephones has already returned above.
    const TJSONTelefone t = r->telefones.GetItem(0);
    m_fone->setText(FFormataTelefone(FSomenteNumeros(t.ddd) + FSomenteNumeros(t.numero)));
  } catch (const EErro& e) {
    // The service's own text; what was filled so far stays.
    TMessageUtil::FAlerta(e.mensagem());
  }
  if (!m_nome->text().trimmed().isEmpty()) TMessageUtil::PFoco(m_placa);
}

// ------------------------------------------------------------------ search panel

void TFCadTrans::PAbrePesquisa()
{
  // Switches the window to the search: operation "P", fields and operation buttons hidden, Ok off
  // and only Voltar offered as the way out.
  setOpcao(QStringLiteral("P"));
  setRegistroSelecionado(true);
  setStatus(QStringLiteral("Pesquisa"));
  if (m_status2) {
    m_status2->setFont(font());
    m_status2->setText(QStringLiteral("Digite parte ou completo o conteúdo a ser pesquisado."));
  }
  POpNaoVisiveis();
  PCamposNaoVisiveis();
  BtAnterior()->hide();
  BtProximo()->hide();
  PDesabOp();
  BtOk()->setEnabled(false);
  BtVoltar()->setEnabled(true);
  BtVoltar()->show();
  // The rows of an earlier search go away here. With an empty result PNavegaTransp turns to the
  // base's movement, even if the walk was still on.
  m_resultado->limpa();
  m_edPesquisa->clear();
  m_painelPesquisa->show();
  TMessageUtil::PFoco(m_edPesquisa);
}

void TFCadTrans::PPesquisa(bool avisaVazio)
{
  const QString texto = m_edPesquisa->text();
  TConsulta q(tabela()->conexao());
  // The left join keeps carriers that have no supplier. The inner join lists only those whose city
  // code exists in cidades.
  q.setSQL(QStringLiteral("select Transpt.*, fornece.nomefantasia as nomefor, cidades.cidade as nomecid from transpt "
                          "left join fornece on fornece.codfornec = transpt.codemfornece "
                          "inner join cidades on cidades.codcidade = transpt.codcidade "
                          "where transpt.nome like :pnome "
                          "order by transpt.codtranspt"));
  // "Inicial": names that begin with the text; "Contido": names that contain it.
  const bool contido = m_conteudo->currentIndex() == 1;
  // For the text "SUL", "Inicial" searches "SUL%" and "Contido" searches "%SUL%". A blank text
  // matches every name that is not null.
  q.ParamByName(QStringLiteral("pnome"))
    .setAsString((contido ? QStringLiteral("%") : QString()) + texto + QStringLiteral("%"));
  q.Open();
  m_resultado->carrega(q);
  m_gradePesq->setDados(m_resultado);
  if (m_resultado->IsEmpty()) {
    // The message belongs to a search asked for by the user. Reloads after a deletion, or after a
    // record was found missing, stay silent.
    if (avisaVazio) {
      TMessageUtil::PMostra(TTipoMensagem::Informacao, QStringLiteral("Informação"),
                            QStringLiteral("Não existem dados cadastrados."));
      TMessageUtil::PFoco(m_edPesquisa);
    }
    return;
  }
  m_gradePesq->setRegistroAtual(0);
}

void TFCadTrans::BtPesquisarClick()
{
  PPesquisa(true);
  // With the focus in the grid, Enter chooses the first row at once.
  if (!m_resultado->IsEmpty()) m_gradePesq->setFocus();
}

void TFCadTrans::PFechaPesquisa(bool limpa)
{
  m_painelPesquisa->hide();
  // The rows are kept when the panel closes because of a choice, since previous and next go on
  // through them.
  if (limpa) m_resultado->limpa();
  if (m_status2) m_status2->clear();
}

void TFCadTrans::PEscolhePesquisa()
{
  const int linha = m_gradePesq->registroAtual();
  if (linha < 0) return;
  const QString codigo = m_resultado->valor(linha, QStringLiteral("CODTRANSPT")).toString();
  // The rows of the search are a copy and may be out of date. The table is refreshed and the
  // carrier located by its code; if it is gone, the search is run again to drop it.
  tabela()->setOrdem({});
  tabela()->Refresh();
  if (!tabela()->Locate(QVariantList{codigo})) {
    TMessageUtil::FAlerta(QStringLiteral("Este registro foi excluído por outro usuário."));
    PPesquisa(false);
    return;
  }
  PFechaPesquisa(false);
  // From here on previous and next follow the result of the search, starting at the chosen row.
  m_navegaPesquisa = true;
  m_linhaPesquisa = linha;
  Voltacons();
  m_abas->setCurrentIndex(0);
}

void TFCadTrans::PNavegaTransp(bool proximo)
{
  if (!m_navegaPesquisa || m_resultado->IsEmpty()) {
    proximo ? TFrmCadastro::BtProximoClick() : TFrmCadastro::BtAnteriorClick();
    return;
  }
  // With five rows, next on row 4 gives 5, which is past the end and becomes 0; previous on row 0
  // gives -1 and becomes 4.
  int linha = m_linhaPesquisa + (proximo ? 1 : -1);
  if (linha < 0 || linha >= m_resultado->RecordCount()) {
    // Past either end: round to the other, with a beep.
    QApplication::beep();
    linha = proximo ? 0 : m_resultado->RecordCount() - 1;
  }
  // The position is stored before the record is located. If that carrier was deleted meanwhile,
  // the next click goes on from its place and does not stop at it again.
  m_linhaPesquisa = linha;
  const QString codigo = m_resultado->valor(linha, QStringLiteral("CODTRANSPT")).toString();
  tabela()->Refresh();
  if (!tabela()->Locate(QVariantList{codigo})) {
    TMessageUtil::FAlerta(QStringLiteral("Este registro foi excluído por outro usuário."));
    return;
  }
  PCamposNaoEnabled();
  PMostraDados();
}

void TFCadTrans::PExcluiDaPesquisa()
{
  // The grid deletes only for those whom the Exclusão button serves.
  const int linha = m_gradePesq->registroAtual();
  if (FNivelAcessoTela() != u"3" || linha < 0) return;
  const QString codigo = m_resultado->valor(linha, QStringLiteral("CODTRANSPT")).toString();
  tabela()->setOrdem({});
  tabela()->Refresh();
  if (!tabela()->Locate(QVariantList{codigo})) {
    PPesquisa(false);
    return;
  }
  // The record is shown before PExclui runs, so the window presents the carrier that is about to
  // be deleted.
  PMostraDados();
  PExclui(true);
  PPesquisa(false);
  m_gradePesq->setFocus();
}

// ------------------------------------------------------------------ keys

bool TFCadTrans::FTeclaEsc()
{
  if (m_painelPesquisa->isVisible()) {
    // Clicks the button instead of calling PFechaPesquisa, so that everything connected to Voltar
    // runs, exactly as with the mouse.
    BtVoltar()->click();
    return true;
  }
  return TFrmCadastro::FTeclaEsc();
}

bool TFCadTrans::FTeclaF9()
{
  // Only an inclusion answers F9, the operation whose hint names the key. The font goes back to
  // normal because that hint was bold.
  if (Opcao() != u"I") return false;
  if (m_status2) m_status2->setFont(font());
  TMessageUtil::PFoco(m_cep);
  return true;
}

bool TFCadTrans::FEscolhaPeloMouse() const
{
  // Keys that choose or move inside a list (or change a closed one) leave the
  // focus where it is.
  for (int t : {m_teclaNaLista, ultimaTecla()})
    if (t == Qt::Key_Escape || t == Qt::Key_Return || t == Qt::Key_Enter || t == Qt::Key_Up || t == Qt::Key_Down)
      return false;
  return true;
}

bool TFCadTrans::eventFilter(QObject* alvo, QEvent* evento)
{
  // An open list of the person kind or of the cities (the window sees every
  // event of the program): Esc there empties what the list stands for.
  for (int n = 0; n < 2; ++n) {
    const TVistaLista& vista = m_vistasListas[n];
    // Goes on to the next list when this one has no view or the event is for another object. A
    // break further down leaves the loop, and the event continues through the ordinary handling.
    if (!vista.vista || (alvo != vista.vista && alvo != vista.area)) continue;
    // A mouse press in the list cancels the remembered key, so the choice that follows counts as
    // made with the mouse.
    if (alvo == vista.area && evento->type() == QEvent::MouseButtonPress) m_teclaNaLista = 0;
    // The list chooses on the key's shortcut check, before the key itself.
    if (alvo != vista.vista || (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride))
      break;
    QComboBox* l = n == 0 ? m_listaTipoPessoa : m_listaCidades;
    // Both accepted event types are QKeyEvents, so the cast holds. The key is kept for
    // FEscolhaPeloMouse, which is asked once the list reports its choice.
    m_teclaNaLista = static_cast<QKeyEvent*>(evento)->key();
    if (m_teclaNaLista != Qt::Key_Escape) break;
    l->hidePopup();
    if (l == m_listaCidades) {
      m_codCidade->clear();
      TMessageUtil::PFoco(m_codCidade);
    } else {
      m_tipoPessoa->clear();
      m_listaTipoPessoa->setCurrentIndex(-1);
      TMessageUtil::PFoco(m_tipoPessoa);
    }
    // The event ends here, so the same Esc does not reach the window and leave the operation.
    return true;
  }
  if (evento->type() == QEvent::KeyPress) {
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (alvo == m_gradePesq) {
      switch (tecla->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        PEscolhePesquisa();
        return true;
      case Qt::Key_Delete:
        PExcluiDaPesquisa();
        return true;
      default:
        break;
      }
    }
    if (alvo == m_edPesquisa && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
      BtPesquisarClick();
      return true;
    }
    // Characters that would break the XML files are refused as they are typed.
    for (QLineEdit* e : {m_nome, m_endereco, m_bairro, m_contato, m_localAtuacao}) {
      if (alvo != e) continue;
      const QString t = tecla->text();
      // Keys such as the arrows have no text and pass. Pasted text does not come as typed
      // characters; FValidaXml finds those when the field is left.
      if (t.size() == 1 && QStringLiteral("\"'<>").contains(t.at(0))) {
        TMessageUtil::FInformacao(kTranspMsgCaractereXml);
        return true;
      }
    }
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}

// ------------------------------------------------------------------ printed list

void TFCadTrans::PGeraImpressao()
{
  TPrintFast* motor = motorLista();
  THeaderData& h = motor->HeaderData;
  // Two heading lines are set because every carrier takes two printed lines.
  h.Title1 = config().tituloLista;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = config().cabecalhoLista;
  h.ColHeader2 = QStringLiteral("CEP,000;Pessoa,008;CGCCPF,016;Insc.Estadual,027;Telefone,046;FAX,066;Contato,084;"
                                "Local.Atuacao,117");
  motor->PageWidth = config().larguraLista;
  // Giving up in the printer settings ends here, before the query is run.
  if (!FConfiguraImpressao(motor, config().nomeJanela)) return;
  TConsulta q(tabela()->conexao());
  // The left join keeps a carrier in the list even when its city is missing, with the city name
  // blank.
  q.setSQL(QStringLiteral("SELECT T.*, C.CIDADE AS NOMECIDADE FROM TRANSPT T "
                          "LEFT JOIN CIDADES C ON C.CODCIDADE = T.CODCIDADE ORDER BY T.CODTRANSPT"));
  q.Open();
  const auto campo = [&q](const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed(); };
  for (q.First(); !q.Eof(); q.Next()) {
    // The number is the print column, and the last argument ends the line. A carrier thus takes
    // three lines: code to city name, postal code to area of operation, and an empty one as
    // separator.
    motor->PrintText({}, campo("CODTRANSPT"), 0, false);
    motor->PrintText({}, campo("NOME"), 6, false);
    motor->PrintText({}, campo("ENDERECO"), 46, false);
    motor->PrintText({}, campo("BAIRRO"), 95, false);
    motor->PrintText({}, campo("ESTADO"), 127, false);
    motor->PrintText({}, campo("CODCIDADE"), 135, false);
    motor->PrintText({}, campo("NOMECIDADE"), 144, true);
    motor->PrintText({}, campo("CEP"), 0, false);
    motor->PrintText({}, campo("PESSOA_FJ"), 9, false);
    motor->PrintText({}, campo("CGCCPF"), 11, false);
    motor->PrintText({}, campo("INSCEST"), 27, false);
    // Phones are saved as digits only, so they are formatted again for printing.
    motor->PrintText({}, FFormataTelefone(campo("FONE")), 46, false);
    motor->PrintText({}, FFormataTelefone(campo("FAX")), 66, false);
    motor->PrintText({}, campo("CONTATO"), 84, false);
    motor->PrintText({}, campo("LOCALATUACAO"), 117, true);
    motor->PrintText({}, QString(), 0, true);
  }
  motor->NewPage();
  motor->EndDoc();
}
