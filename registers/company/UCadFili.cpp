/*
 * Runs the branch register: it builds the pages, checks what is typed, fills addresses from a
 * postal code, and saves or deletes the branch. TFrmCadastro drives modes, navigation and the
 * registered fields, and the overrides here add the series, regimes and fiscal pages around it.
 * Opcao() tells the mode: "I" includes, "A" changes, "E" deletes. Ok goes through FValidaTudo,
 * gathers the screen with FDadosTela and hands it to m_bo, after which session and table are
 * reloaded. The flag m_validandoOk tells the shared checks that they run as part of Ok, so that
 * they do not move the focus or reload lists.
 */
#include "registers/company/UCadFili.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/consultas/UConsultaCep.h"
#include "core/controles/UCursorEspera.h"
#include "core/controles/UExecutorModal.h"
#include "core/controles/UFuncoesForm.h"
#include "core/email/UCadEmailsNfe.h"
#include "core/funcoes/UDocumentos.h"
#include "core/funcoes/UFuncoes.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include "params/UParacad.h"
#include "params/UParametrosBO.h"
#include "registers/company/UAbaRegimeEspecial.h"
#include "registers/company/UCadastroFilialBO.h"
#include "registers/master/UTabelaCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "reporting/textprint/UVariaveisImpressao.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <QCheckBox>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Forces the case while typing, upper for true and lower for false. textEdited is not emitted by
// setText, so the correction does not call itself; setText sends the cursor to the end, hence the
// saved position.
void PFilMaiusculas(QLineEdit* edit, bool maiusculas)
{
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maiusculas](const QString& t) {
    const QString n = maiusculas ? t.toUpper() : t.toLower();
    if (n != t) {
      const int p = edit->cursorPosition();
      edit->setText(n);
      edit->setCursorPosition(p);
    }
  });
}

// A text of the postal-code service as an edit takes it: plain upper-case
// text cut to the edit's length.
QString FFilTextoServico(const QString& texto, const QLineEdit* edit)
{
  // The text is normalised before it is cut, so the length limit applies to what will really be
  // shown.
  const QString t = TFuncoes::FNormalizaTexto(texto.simplified()).toUpper();
  return edit->maxLength() > 0 ? t.left(edit->maxLength()) : t;
}

// Eight digits get the hyphen, "12345678" becoming "12345-678"; a text of another length is
// returned untouched.
QString FFilCep(const QString& digitos)
{
  return digitos.size() == 8 ? digitos.left(5) + QLatin1Char('-') + digitos.mid(5) : digitos;
}

} // namespace

// Runs in the constructor's initialiser list, before the members of this class exist, so it must
// not depend on them.
TConfigCadastro TCadFili::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadFili");
  c.legenda = QStringLiteral("Cadastro de Filiais");
  c.tabela = QStringLiteral("FILIAIS");
  c.camposChave = {QStringLiteral("CODEMPRESA")};
  c.ordemPesquisa = {QStringLiteral("NOMEEMPRESA")};
  c.larguraChave = 2;
  c.chaveNumerica = true;
  c.primeiroCodigo = QStringLiteral("01");
  // Anterior and Próximo say it with "!" (FTabelaVaziaRecusada).
  c.msgTabelaVazia = QStringLiteral("Não existe nenhuma filial cadastrada.");
  c.consultaHabilitaOk = true;
  c.msgChaveBranco = QStringLiteral("Código não pode ficar em branco!");
  c.msgChaveInvalida = QStringLiteral("Código inválido!");
  c.msgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!");
  c.msgChaveJaCadastrada = QStringLiteral("Código já cadastrado!");
  c.msgDescricaoBranco = QStringLiteral("Nome da empresa não pode ficar em branco!");
  c.nomeGrade = QStringLiteral("GridFiliais");
  c.colunasGrade = {{QStringLiteral("NOMEEMPRESA"), QStringLiteral("Empresa"), 220},
                    {QStringLiteral("CODEMPRESA"), QStringLiteral("Código"), 50},
                    {QStringLiteral("CGC"), QStringLiteral("CGC"), 120},
                    {QStringLiteral("INSCEST"), QStringLiteral("Insc. Estadual"), 110}};
  c.nomeMotorLista = QStringLiteral("PFCadFili");
  c.tituloLista = QStringLiteral("Relatório Filiais");
  c.cabecalhoLista = QStringLiteral("Codigo,000; Nome,008; CNPJ,040; Insc.Estadual,060");
  c.larguraLista = 97;
  c.chaveVideo = QStringLiteral("CADFIL");
  return c;
}

// Opens a new grid row per field, with the label in column 0 and the edit in column 1. Callers put
// a button or list beside the edit by using rowCount() - 1 straight after this call. The page's
// layout must be a QGridLayout, as the cast does not check it.
QLineEdit* TCadFili::novoEdit(QWidget* aba, const QString& nome, const QString& rotulo, int maximo, bool maiusculas)
{
  auto* grade = static_cast<QGridLayout*>(aba->layout());
  const int linha = grade->rowCount();
  auto* edit = new QLineEdit(aba);
  edit->setObjectName(nome);
  if (maximo > 0) edit->setMaxLength(maximo);
  if (maiusculas) PFilMaiusculas(edit, true);
  grade->addWidget(new QLabel(rotulo, aba), linha, 0);
  grade->addWidget(edit, linha, 1);
  return edit;
}

// Builds the window in an order that matters: pages, then fields, then their registration with the
// base window, then the buttons, and the start-up calls last. The rules object shares the table's
// connection when there is a table, and otherwise takes the window's own.
TCadFili::TCadFili(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  m_bo = std::make_unique<TCadastroFilialBO>(tabela() ? tabela()->conexao() : conexao());
  auto* painel = new QVBoxLayout(painelCampos());
  m_abas = new QTabWidget(painelCampos());
  m_abas->setObjectName(QStringLiteral("PageControl1"));
  painel->addWidget(m_abas);
  // Gives the page the grid layout that novoEdit casts to.
  const auto novaAba = [this](const char* nome, const QString& legenda) {
    auto* w = new QWidget(m_abas);
    w->setObjectName(QString::fromLatin1(nome));
    new QGridLayout(w);
    m_abas->addTab(w, legenda);
    return w;
  };
  m_abaGerais = novaAba("TbDadosGerais", QStringLiteral("Dados Gerais"));
  m_abaComplemento = novaAba("TbComplemento", QStringLiteral("Complemento"));
  novaAba("tbDadosContador", QStringLiteral("Dados do contador"));
  novaAba("TabSheet1", QStringLiteral("Regime Especial"));
  novaAba("tsTributos", QStringLiteral("Tributos"));
  novaAba("tshIntegracao", QStringLiteral("Integração"));

  QWidget* g = m_abaGerais;
  auto* gradeGerais = static_cast<QGridLayout*>(g->layout());
  // The fields and the lists beside them share the width.
  gradeGerais->setColumnStretch(1, 1);
  gradeGerais->setColumnStretch(2, 1);
  m_codigo = novoEdit(g, QStringLiteral("CodEmpresa"), QStringLiteral("Código"), 2, false);
  m_nome = novoEdit(g, QStringLiteral("NomeEmpresa"), QStringLiteral("Nome"), 30, true);
  m_razao = novoEdit(g, QStringLiteral("RazaoSocial"), QStringLiteral("Razão Social"), 60, true);
  m_cgc = novoEdit(g, QStringLiteral("CGC"), QStringLiteral("CNPJ/CPF"), 18, false);
  m_inscEst = novoEdit(g, QStringLiteral("InscEst"), QStringLiteral("Insc. Estadual"), 15, false);
  m_cep = novoEdit(g, QStringLiteral("CEP"), QStringLiteral("CEP"), 9, false);
  auto* btCep = new QPushButton(QStringLiteral("CEP"), g);
  btCep->setObjectName(QStringLiteral("btCep"));
  // Without focus on click, pressing the button does not make m_cep lose the focus, so
  // editingFinished does not start a second search beside the button's own.
  btCep->setFocusPolicy(Qt::NoFocus);
  gradeGerais->addWidget(btCep, gradeGerais->rowCount() - 1, 2, Qt::AlignLeft);
  connect(btCep, &QPushButton::clicked, this, [this] { PBuscaEnderecoCep(); });
  m_endereco = novoEdit(g, QStringLiteral("Endereco"), QStringLiteral("Logradouro"), 50, true);
  m_numero = novoEdit(g, QStringLiteral("Numero"), QStringLiteral("Número"), 5, false);
  m_complemento = novoEdit(g, QStringLiteral("Complemento"), QStringLiteral("Complemento"), 15, false);
  m_bairro = novoEdit(g, QStringLiteral("Bairro"), QStringLiteral("Bairro"), 30, true);
  m_estado = novoEdit(g, QStringLiteral("Estado"), QStringLiteral("Estado"), 2, true);
  m_codCidade = novoEdit(g, QStringLiteral("CodCidade"), QStringLiteral("Cidade"), 5, false);
  // The lists are filled after the window is shown (the cities by the state
  // typed): they keep room for a name of common length from the start.
  const auto reservaLista = [](QComboBox* lista) {
    lista->setMinimumContentsLength(20);
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  };
  m_cidades = new QComboBox(g);
  m_cidades->setObjectName(QStringLiteral("MostraCidade"));
  reservaLista(m_cidades);
  gradeGerais->addWidget(m_cidades, gradeGerais->rowCount() - 1, 2);
  m_email = novoEdit(g, QStringLiteral("mail"), QStringLiteral("E-mail"), 50, false);
  PFilMaiusculas(m_email, false);
  m_telefone = novoEdit(g, QStringLiteral("Telefone"), QStringLiteral("Telefone"), 14, false);
  m_cnae = novoEdit(g, QStringLiteral("CNAE"), QStringLiteral("CNAE Principal"), 7, false);
  m_cnaes = new QComboBox(g);
  m_cnaes->setObjectName(QStringLiteral("MostraCNAEPrincipal"));
  reservaLista(m_cnaes);
  gradeGerais->addWidget(m_cnaes, gradeGerais->rowCount() - 1, 2);
  m_btCnaeFilial = new QPushButton(QStringLiteral("..."), g);
  m_btCnaeFilial->setObjectName(QStringLiteral("btnCNAEFilial"));
  m_btCnaeFilial->setToolTip(QStringLiteral("CNAEs da Filial"));
  m_btCnaeFilial->setEnabled(false);
  gradeGerais->addWidget(m_btCnaeFilial, gradeGerais->rowCount() - 1, 3);
  m_usarIpi = new QCheckBox(QStringLiteral("Usar IPI"), g);
  m_usarIpi->setObjectName(QStringLiteral("UsarIPI"));
  m_ativa = new QCheckBox(QStringLiteral("Ativa"), g);
  m_ativa->setObjectName(QStringLiteral("FilialAtiva"));
  gradeGerais->addWidget(m_usarIpi, gradeGerais->rowCount(), 0);
  gradeGerais->addWidget(m_ativa, gradeGerais->rowCount() - 1, 1);

  // Series: Sintegra U and D with the CFOP of series D, and the NFS-e group.
  m_serieSintegra = novoEdit(g, QStringLiteral("SerieSintegra"), QStringLiteral("Série \"U\" NF Saída (Sintegra)"), 3, true);
  m_serieSintegraD = novoEdit(g, QStringLiteral("SerieSintegraD"), QStringLiteral("Série \"D\" NF Saída (Sintegra)"), 2, true);
  m_cfopSerieD = novoEdit(g, QStringLiteral("CFOPNotaSerieD"), QStringLiteral("CFOP(Livros)"), 4, false);
  m_cfopSerieD->setToolTip(QStringLiteral("CFOP para nota fiscal de saída serie \"D\" no Livros Fiscais"));
  m_cfopSerieD->hide();
  connect(m_cfopSerieD, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString d = FExtraiDigitos(t);
    if (d != t) m_cfopSerieD->setText(d);
  });
  // textChanged also fires when a stored row fills the field, so the CFOP shows for a loaded
  // branch as well as for a typed series.
  connect(m_serieSintegraD, &QLineEdit::textChanged, this,
          [this](const QString& t) { m_cfopSerieD->setVisible(!t.trimmed().isEmpty()); });
  m_grupoSeries = new QGroupBox(QStringLiteral("Séries NFS-e"), g);
  m_grupoSeries->setObjectName(QStringLiteral("GbSerieNFSe"));
  auto* linhaSeries = new QHBoxLayout(m_grupoSeries);
  linhaSeries->addWidget(new QLabel(QStringLiteral("Padrão"), m_grupoSeries));
  m_seriePadrao = new QLineEdit(m_grupoSeries);
  m_seriePadrao->setObjectName(QStringLiteral("SerieNFSe"));
  m_seriePadrao->setMaxLength(2);
  PFilMaiusculas(m_seriePadrao, true);
  linhaSeries->addWidget(m_seriePadrao);
  auto* btSerie = new QPushButton(QStringLiteral("..."), m_grupoSeries);
  btSerie->setObjectName(QStringLiteral("BtSerieNFSe"));
  btSerie->setToolTip(QStringLiteral("Informar séries NFS-e"));
  linhaSeries->addWidget(btSerie);
  connect(btSerie, &QPushButton::clicked, this, [this] { btnBtSerieNFSeClick(); });
  gradeGerais->addWidget(m_grupoSeries, gradeGerais->rowCount(), 0, 1, 3);
  m_grupoSeries->hide();
  // The list is created now although its window is built on the first click: loading, clearing and
  // saving a branch use its ticks even if that window is not opened.
  m_series = new QListWidget(this);
  m_series->setObjectName(QStringLiteral("CheckListBoxSeries"));
  m_series->setFlow(QListView::TopToBottom);
  for (const QString& l : filialcadastro::FLetrasSeriesNfse()) {
    auto* item = new QListWidgetItem(l, m_series);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(Qt::Unchecked);
  }
  m_series->hide();

  QWidget* cp = m_abaComplemento;
  m_registroJunta = novoEdit(cp, QStringLiteral("RegistroJunta"), QStringLiteral("Reg. na Junta Comercial"), 20, false);
  m_inscMun = novoEdit(cp, QStringLiteral("InscMun"), QStringLiteral("Insc. municipal"), 15, false);
  m_nire = novoEdit(cp, QStringLiteral("Nire"), QStringLiteral("NIRE"), 50, false);
  m_sigla = novoEdit(cp, QStringLiteral("edtSiglaFil"), QStringLiteral("Sigla da filial"), 5, false);
  m_filialJava = novoEdit(cp, QStringLiteral("edtFilialJava"), QStringLiteral("Código da filial do sistema Java"), 8, false);
  PMontaIntegracao();

  for (QLineEdit* e : {m_nome, m_razao, m_endereco, m_bairro}) PRecusaXmlDigitado(e);
  // Digits, and letters in upper case: an exempt branch is registered as
  // "ISENTO", which Ok accepts (letters and numbers only). Anything else
  // typed is left out, the cursor staying where the user was typing.
  connect(m_inscEst, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int antesDoCursor = m_inscEst->cursorPosition();
    QString d;
    int cursor = 0;
    for (int i = 0; i < t.size(); ++i) {
      const QChar c = t[i], m = c.toUpper();
      if ((c < u'0' || c > u'9') && (m < u'A' || m > u'Z')) continue;
      d += m;
      if (i < antesDoCursor) ++cursor;
    }
    if (d == t) return;
    m_inscEst->setText(d);
    m_inscEst->setCursorPosition(cursor);
  });
  connect(m_cnae, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString d = FExtraiDigitos(t);
    if (d != t) m_cnae->setText(d);
  });
  // The typed code drives the list here and the list drives the code below. setCurrentIndex does
  // not emit activated(), so the two connections do not chase each other.
  connect(m_cnae, &QLineEdit::textChanged, this, [this](const QString& t) { PSelecionaCnae(t); });
  connect(m_cnaes, &QComboBox::activated, this, [this](int i) {
    // The code is taken from the list only while the list has the focus or is open.
    if (m_cnaes->hasFocus() || m_cnaes->view()->isVisible()) m_cnae->setText(m_cnaes->itemData(i).toString());
  });
  // CNPJ/CPF: digits as typed (the mask comes back when the number is checked), never pasted.
  m_cgc->setContextMenuPolicy(Qt::NoContextMenu);
  m_cgc->setAcceptDrops(false);
  connect(m_cgc, &QLineEdit::textEdited, this, [this](const QString& t) {
    // The edit admits 18 characters because a masked CNPJ needs them; what is typed is held to the
    // 14 digits of the number itself.
    const QString d = FExtraiDigitos(t).left(14);
    if (d != t) m_cgc->setText(d);
  });

  setCampoChave(m_codigo);
  const auto texto = [](QLineEdit* e) { return [e]() -> QVariant { return e->text(); }; };
  const auto mostra = [](QLineEdit* e) { return [e](const QVariant& v) { e->setText(v.toString().trimmed()); }; };
  // Registers a text field that is read as typed and shown trimmed. The reader and writer hold the
  // edit pointer by value, so they stay valid after this constructor's local helpers are gone.
  const auto campo = [&](const char* coluna, QLineEdit* e, std::function<bool()> validar) {
    adicionaCampo({QString::fromLatin1(coluna), e, true, true, std::move(validar), texto(e), mostra(e)});
  };
  // The order of registration is also the order of checks in FValidaTudo, which stops at m_cnae.
  // Moving a field across CODCNAE changes whether Ok checks it in that loop.
  campo("NOMEEMPRESA", m_nome, [this] { return FValidaNome(); });
  campo("RAZAOSOCIAL", m_razao, [this] { return FValidaRazao(); });
  // The number is stored as bare digits and masked for display, so its reader and writer differ
  // from those of a plain text field.
  adicionaCampo({QStringLiteral("CGC"), m_cgc, true, true, [this] { return FValidaCgc(); },
                 [this]() -> QVariant { return FExtraiDigitos(m_cgc->text()); },
                 [this](const QVariant& v) { PMascaraCgc(v.toString().trimmed()); }});
  campo("EMAIL", m_email, [this] { return FValidaEmail(); });
  campo("ENDERECO", m_endereco, [this] { return FValidaEndereco(); });
  campo("CODCIDADE", m_codCidade, [this] { return FValidaCidade(); });
  adicionaCampo({QStringLiteral("CEP"), m_cep, true, true, [this] { return FValidaCep(); },
                 [this]() -> QVariant { return FExtraiDigitos(m_cep->text()); },
                 [this](const QVariant& v) { m_cep->setText(FFilCep(v.toString().trimmed())); }});
  campo("ESTADO", m_estado, [this] { return FValidaEstado(); });
  campo("CODCNAE", m_cnae, [this] { return FValidaCnae(); });
  campo("INSCEST", m_inscEst, {});
  campo("NUMERO", m_numero, {});
  campo("BAIRRO", m_bairro, [this] { return FValidaXml(m_bairro, QStringLiteral("Bairro")); });
  campo("COMPLEMENTO", m_complemento, {});
  adicionaCampo({QStringLiteral("TELEFONE"), m_telefone, true, true, {},
                 [this]() -> QVariant { return FExtraiDigitos(m_telefone->text()); },
                 [this](const QVariant& v) { m_telefone->setText(FFormataTelefone(v.toString().trimmed())); }});
  adicionaCampo({QStringLiteral("USARIPI"), m_usarIpi, true, true, {}, {}, {}});
  adicionaCampo({QStringLiteral("FILIALATIVA"), m_ativa, true, true, {}, {}, {}});
  campo("SERIESINTEGRA", m_serieSintegra, {});
  campo("SERIESINTEGRAD", m_serieSintegraD, {});
  campo("CFOPNOTASERIED", m_cfopSerieD, {});
  // During Ok this check passes at once, because FValidaTudo calls FValidaSeriePadrao itself and
  // only when the NFS-e condition holds.
  campo("SERIEFILIAISSERVICO", m_seriePadrao, [this] { return m_validandoOk || FValidaSeriePadrao(); });
  campo("REGISTROJUNTA", m_registroJunta, {});
  campo("INSCMUNICIPAL", m_inscMun, {});
  campo("NIRE", m_nire, {});
  campo("SIGLA", m_sigla, {});
  campo("COD_FILIAL_JAVA", m_filialJava, {});

  // A new state refills the city list, and a new city code selects in it. Code that sets both
  // should set the state first, so that the list holds the right cities when the code arrives.
  connect(m_estado, &QLineEdit::textChanged, this, [this](const QString& t) { PFiltraCidades(t); });
  connect(m_codCidade, &QLineEdit::textChanged, this, [this](const QString& t) { PSelecionaCidade(t); });
  connect(m_cidades, &QComboBox::activated, this, [this](int i) {
    if (m_cidades->hasFocus() || m_cidades->view()->isVisible()) m_codCidade->setText(m_cidades->itemData(i).toString());
  });
  connect(m_cep, &QLineEdit::editingFinished, this, [this] {
    // Leaving the CEP searches by itself only while street, district, state and city are still
    // blank, so an address already typed or loaded is not replaced. The button searches
    // regardless.
    if (!m_cep->isEnabled() || m_validandoOk) return;
    if (m_endereco->text().trimmed().isEmpty() && m_bairro->text().trimmed().isEmpty() &&
        m_estado->text().trimmed().isEmpty() &&
        (m_cidades->currentIndex() < 0 || m_codCidade->text().trimmed().isEmpty()))
      PBuscaEnderecoCep();
  });
  connect(m_ativa, &QCheckBox::clicked, this, [this](bool marcada) { PAtivaAlterada(marcada); });
  // Ok runs this register's order of checks and its own save.
  disconnect(BtOk(), &QPushButton::clicked, nullptr, nullptr);
  connect(BtOk(), &QPushButton::clicked, this, &TCadFili::BtOkClick);
  disconnect(BtCancelar(), &QPushButton::clicked, nullptr, nullptr);
  connect(BtCancelar(), &QPushButton::clicked, this, &TCadFili::BtCancelarClick);

  // These pages come before the start-up calls because overrides such as HabilitaOpcao and
  // PCamposEnabled use m_btLogo and m_abaRegime without testing them.
  PCriaAbasFiscais();
  PInicializa();
  PCarregaCnaes();
}

TCadFili::~TCadFili() = default;

// The code in its stored width: "1" on screen gives "01". Queries by branch use this form, not the
// raw text.
QString TCadFili::FCodigoNaTela() const { return FZeroEsquerda(m_codigo->text().trimmed(), 2); }

// Removes refused characters as they are typed and then explains why. Texts set by code do not
// pass through here, so FValidaXml still checks the whole field later.
void TCadFili::PRecusaXmlDigitado(QLineEdit* edit)
{
  connect(edit, &QLineEdit::textEdited, this, [edit](const QString& t) {
    QString limpo;
    for (QChar c : t)
      if (!filialcadastro::FCaractereXmlDigitado(c)) limpo += c;
    if (limpo == t) return;
    // A refused key has already moved the cursor one place on; stepping back one returns it to
    // where the user was, with 0 as the lower limit.
    const int p = edit->cursorPosition() - 1;
    edit->setText(limpo);
    edit->setCursorPosition(qMax(0, p));
    TMessageUtil::FInformacao(filialcadastro::FMensagemCaractereDigitado());
  });
}

// ------------------------------------------------------------------ modes

void TCadFili::HabilitaOpcao()
{
  // The base decides the buttons first and the module's restrictions go on top; in the other order
  // the base could enable them again.
  TFrmCadastro::HabilitaOpcao();
  if (TSessao::get()->getModulo() == TModulo::mMXT) {
    BtInc()->setEnabled(false);
    BtExc()->setEnabled(false);
  }
  m_btCnaeFilial->setEnabled(false);
  m_btLogo->setEnabled(false);
}

// Previous and Next have their own wording, and other operations keep the base's answer. The
// refresh makes the emptiness test see rows added or removed since the table was last read.
bool TCadFili::FTabelaVaziaRecusada(TOperacaoCadastro operacao)
{
  if (operacao != TOperacaoCadastro::Anterior && operacao != TOperacaoCadastro::Proximo)
    return TFrmCadastro::FTabelaVaziaRecusada(operacao);
  tabela()->Refresh();
  if (!tabela()->IsEmpty()) return false;
  TMessageUtil::FAlerta(QStringLiteral("Não existe nenhuma filial cadastrada!"));
  return true;
}

void TCadFili::PCarregaRegimesDaTela()
{
  // A code on screen opens its regimes, and its logo with them.
  if (!m_codigo->text().trimmed().isEmpty()) m_btLogo->setEnabled(true);
  m_abaRegime->PCarregaRegimes();
}

void TCadFili::PTestaPermissao()
{
  TFrmCadastro::PTestaPermissao();
  // Repeated after the permission pass, so that a user's permission to delete does not bring the
  // button back in this module.
  if (TSessao::get()->getModulo() == TModulo::mMXT) BtExc()->setEnabled(false);
}

// Entering a mode returns to the first page. A change with a record selected goes straight to the
// name; without one the code is still to be typed, so the logo button waits until
// PCarregaRegimesDaTela finds a code.
void TCadFili::PExecutaOpcao()
{
  TFrmCadastro::PExecutaOpcao();
  m_abas->setCurrentWidget(m_abaGerais);
  if (Opcao() == u"A" && RegistroSelecionado()) {
    PSeriePadraoInicial();
    TMessageUtil::PFoco(m_nome);
  } else if (Opcao() == u"A") {
    m_btLogo->setEnabled(false);
  }
}

// Proposes series "A" when the default is blank and ticks the first letter of the list to go with
// it. A default already present leaves both the text and the ticks alone.
void TCadFili::PSeriePadraoInicial()
{
  if (!m_seriePadrao->text().trimmed().isEmpty()) return;
  m_seriePadrao->setText(QStringLiteral("A"));
  m_series->item(0)->setCheckState(Qt::Checked);
}

// The base proposes the code first, since the snapshot of e-mail rows and the regimes below are
// read for it. Outside an inclusion nothing else is prepared.
void TCadFili::ProximoCod()
{
  TFrmCadastro::ProximoCod();
  if (Opcao() != u"I") return;
  m_ativa->setChecked(true);
  PSeriePadraoInicial();
  // The e-mail rows of the proposed code as they stand: Cancelar removes only those added now.
  m_codigoEmailsInclusao = FCodigoNaTela();
  m_emailsAntesInclusao = m_bo->FEmailsDaFilial(m_codigoEmailsInclusao);
  PCarregaRegimesDaTela();
}

// Checks the code and brings the data that hangs on it. Series and the e-mail snapshot are read
// before the base's check, and only for a whole number typed in an enabled field.
bool TCadFili::FValidaChave()
{
  const QString digitado = m_codigo->text().trimmed();
  if (m_codigo->isEnabled() && !digitado.isEmpty() && FEhInteiro(digitado)) {
    // A new code keeps the series ticked for it; a code with series (a
    // deleted branch's) shows them.
    if (Opcao() != u"I" || !m_bo->FSeriesServico(FCodigoNaTela()).isEmpty()) PCarregaSeriesServico(FCodigoNaTela());
    // The user may replace the proposed code. If "05" becomes "07", the snapshot must be that of
    // "07", or Cancelar would compare the rows of one branch with those of another.
    if (Opcao() == u"I" && m_codigoEmailsInclusao != FCodigoNaTela()) {
      m_codigoEmailsInclusao = FCodigoNaTela();
      m_emailsAntesInclusao = m_bo->FEmailsDaFilial(m_codigoEmailsInclusao);
    }
  }
  const bool ok = TFrmCadastro::FValidaChave();
  // During Ok the regimes are not loaded again: the grid holds edits not yet saved, and a reload
  // from the table would replace them.
  if (ok && !m_validandoOk) PCarregaRegimesDaTela();
  PVisibilidadeSeries();
  if (Opcao() == u"A" && m_nome->isEnabled()) PSeriePadraoInicial();
  return ok;
}

// The base fills the registered fields first. What follows depends on the branch's code and is
// taken from the table row, not from the screen.
void TCadFili::PMostraDados()
{
  TFrmCadastro::PMostraDados();
  PMostraIntegracao(tabela()->texto(QStringLiteral("CODEMPRESA")).trimmed());
  // Selected again now that state and city code are both in place, because the list holds only the
  // cities of the state.
  PSelecionaCidade(m_codCidade->text());
  PCarregaSeriesServico(tabela()->texto(QStringLiteral("CODEMPRESA")).trimmed());
  PVisibilidadeSeries();
  PCarregaRegimesDaTela();
  PMostraFiscal();
}

void TCadFili::PCamposLimpa()
{
  TFrmCadastro::PCamposLimpa();
  PLimpaIntegracao();
  m_cgc->clear();
  PFiltraCidades(QString());
  for (int i = 0; i < m_series->count(); ++i) m_series->item(i)->setCheckState(Qt::Unchecked);
  // The pointers are tested because clearing can happen while the window is still being built,
  // before these pages exist.
  if (m_abaRegime) m_abaRegime->PLimpaRegime();
  if (m_fiscal) PLimpaFiscal();
}

void TCadFili::PCamposEnabled()
{
  TFrmCadastro::PCamposEnabled();
  PHabilitaIntegracao(true);
  m_cidades->setEnabled(true);
  m_cnaes->setEnabled(true);
  // Read again each time the fields are enabled, so the list offers CNAE codes registered since
  // the last time.
  PCarregaCnaes();
  m_grupoSeries->setEnabled(true);
  m_abaRegime->PHabilita(true);
  PHabilitaFiscal(true);
}

void TCadFili::PCamposNaoEnabled()
{
  // The focus leaving a field being disabled may land on a city list: that is
  // not the user entering it, so its state warning stays quiet.
  const bool avisando = m_avisandoEstado, avisandoFilial = m_avisandoEstadoFilial;
  m_avisandoEstado = m_avisandoEstadoFilial = true;
  // Puts both flags back when the method ends, even through an exception. The earlier values are
  // kept instead of a plain false, so a warning already in progress stays marked as such.
  struct Restaura {
    bool &a, &b;
    bool va, vb;
    ~Restaura() { a = va, b = vb; }
  } restaura{m_avisandoEstado, m_avisandoEstadoFilial, avisando, avisandoFilial};
  TFrmCadastro::PCamposNaoEnabled();
  PHabilitaIntegracao(false);
  m_cidades->setEnabled(false);
  m_cnaes->setEnabled(false);
  if (m_abaRegime) m_abaRegime->PHabilita(false);
  if (m_fiscal) PHabilitaFiscal(false);
}

void TCadFili::PMascaraCgc(const QString& digitos)
{
  // The mask of the kind the number is valid as; a number valid as neither
  // is shown as stored.
  const bool valido = (digitos.size() == 14 && FValidaCpfCnpj(digitos, QStringLiteral("J"))) ||
                      (digitos.size() == 11 && FValidaCpfCnpj(digitos, QStringLiteral("F")));
  m_cgc->setText(valido ? filialcadastro::FCgcLista(digitos) : digitos);
}

// Refuses to switch off the last active branch by ticking the box again. It hangs on clicked(),
// which setChecked does not emit, so the correction does not return here and loading a stored row
// does not trigger the warning.
void TCadFili::PAtivaAlterada(bool marcada)
{
  if (marcada || (Opcao() != u"I" && Opcao() != u"A")) return;
  if (m_bo->FExisteOutraFilialAtiva(FCodigoNaTela())) return;
  TMessageUtil::FAlerta(QStringLiteral("Esta filial não poderá ser desativada porque não existem outras filiais ativas "
                                       "na base de dados. Esta ação impossibilitaria o uso do sistema no próximo "
                                       "acesso dos usuários."));
  m_ativa->setChecked(true);
}

// ------------------------------------------------------------------ checks

bool TCadFili::FFoco(QWidget* campo, const QString& mensagem, bool limpa)
{
  // Common end of a failed check: it warns, empties the edit if asked, shows the page that holds
  // the field and focuses it. It returns false so that a check can finish with "return
  // FFoco(...)".
  TMessageUtil::FAlerta(mensagem);
  if (limpa)
    if (auto* e = qobject_cast<QLineEdit*>(campo)) e->clear();
  // The page comes forward before the focus is set, since a widget on a hidden page cannot take
  // the focus.
  for (int i = 0; i < m_abas->count(); ++i)
    if (m_abas->widget(i)->isAncestorOf(campo)) m_abas->setCurrentIndex(i);
  TMessageUtil::PFoco(campo);
  return false;
}

// An empty message means the text passes; otherwise the false of FFoco becomes the result.
bool TCadFili::FValidaXml(QLineEdit* edit, const QString& nomeCampo)
{
  const QString m = filialcadastro::FMensagemCaracteresXml(edit->text(), nomeCampo);
  return m.isEmpty() || FFoco(edit, m);
}

// Blank is refused only while the field is enabled, but the character check runs either way.
// FValidaRazao and FValidaEndereco follow the same pattern.
bool TCadFili::FValidaNome()
{
  if (m_nome->isEnabled() && m_nome->text().trimmed().isEmpty())
    return FFoco(m_nome, QStringLiteral("Nome da empresa não pode ficar em branco!"));
  return FValidaXml(m_nome, QStringLiteral("Nome"));
}

bool TCadFili::FValidaRazao()
{
  if (m_razao->isEnabled() && m_razao->text().trimmed().isEmpty())
    return FFoco(m_razao, QStringLiteral("A razão social não pode ficar em branco!"));
  return FValidaXml(m_razao, QStringLiteral("Razão Social"));
}

bool TCadFili::FValidaCgc()
{
  if (!m_cgc->isEnabled()) return true;
  // The count of digits picks the kind: 14 are tested as a CNPJ, 11 as a CPF, and another length
  // fails. A valid number is masked in the same return statement; a refused one is erased.
  const QString d = FExtraiDigitos(m_cgc->text());
  if (d.size() == 14 && FValidaCpfCnpj(d, QStringLiteral("J"))) return PMascaraCgc(d), true;
  if (d.size() == 11 && FValidaCpfCnpj(d, QStringLiteral("F"))) return PMascaraCgc(d), true;
  return FFoco(m_cgc, QStringLiteral("Este número não é válido como CNPJ nem como CPF."), true);
}

// Blank passes here, so the user may leave the field; FValidaObrigatorios is what demands an
// e-mail on Ok.
bool TCadFili::FValidaEmail()
{
  const QString e = m_email->text().trimmed();
  if (e.isEmpty() || TFuncoes::FValidaEmail(e)) return true;
  return FFoco(m_email, QStringLiteral("O e-mail informado não é válido ou possui caracteres especiais."));
}

bool TCadFili::FValidaEndereco()
{
  if (m_endereco->isEnabled() && m_endereco->text().trimmed().isEmpty())
    return FFoco(m_endereco, QStringLiteral("O endereço não pode ficar em branco!"));
  return FValidaXml(m_endereco, QStringLiteral("Logradouro"));
}

// Pads the code, looks it up and matches the list to it. The daBuscaCep argument changes just the
// final punctuation of the messages.
bool TCadFili::FValidaCidade(bool daBuscaCep)
{
  if (!m_codCidade->isEnabled()) return true;
  const QString c = m_codCidade->text().trimmed();
  const QChar fim = daBuscaCep ? QLatin1Char('.') : QLatin1Char('!');
  if (c.isEmpty()) {
    // Moving from a blank code to the city list is allowed, because the city is about to be chosen
    // there.
    if (m_cidades->hasFocus()) return true;
    return FFoco(m_codCidade, QStringLiteral("Cidade não pode ficar em branco") + fim, true);
  }
  // "123" becomes "00123" before the lookup, the width in which PSelecionaCidade also searches the
  // list.
  m_codCidade->setText(FZeroEsquerda(c, 5));
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM CIDADES WHERE CODCIDADE = :PCod"));
  q.ParamByName(QStringLiteral("PCod")).setAsString(m_codCidade->text());
  q.Open();
  if (q.FieldByName(QStringLiteral("N")).AsInteger() == 0) {
    m_cidades->setCurrentIndex(-1);
    return FFoco(m_codCidade, QStringLiteral("Código da cidade não cadastrada") + fim, true);
  }
  PSelecionaCidade(m_codCidade->text());
  // Leads the user on to a blank CEP, but not during Ok or a postal code search, where the focus
  // belongs to the caller.
  if (!m_validandoOk && FExtraiDigitos(m_cep->text()).isEmpty()) TMessageUtil::PFoco(m_cep);
  return true;
}

bool TCadFili::FValidaCep()
{
  try {
    // The test is on digits, so a lone hyphen counts as blank. Neither the length nor the
    // existence of the CEP is checked here.
    if (!m_cep->isEnabled() || !FExtraiDigitos(m_cep->text()).isEmpty()) return true;
    return FFoco(m_cep, QStringLiteral("O CEP não pode ficar em branco!"));
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Houve um problema ao validar o CEP.\r") + e.mensagem() + QStringLiteral("\r") +
                        e.nomeClasse());
    return false;
  }
}

bool TCadFili::FValidaEstado()
{
  if (!m_estado->isEnabled()) return true;
  const QString uf = m_estado->text().trimmed();
  if (uf.isEmpty()) return FFoco(m_estado, QStringLiteral("O estado não pode ficar em branco!"));
  // The lookup in ESTADOS applies to inclusions; a change accepts the state as it stands, provided
  // it is not blank.
  if (Opcao() != u"I") return true;
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N, SUM(CASE WHEN ESTADO = :PUF THEN 1 ELSE 0 END) AS ACHOU FROM ESTADOS"));
  q.ParamByName(QStringLiteral("PUF")).setAsString(uf);
  q.Open();
  // An empty ESTADOS table accepts any state. N is tested first because SUM over no rows is null;
  // with rows, ACHOU above zero means the state was found.
  if (q.FieldByName(QStringLiteral("N")).AsInteger() == 0 || q.FieldByName(QStringLiteral("ACHOU")).AsInteger() > 0)
    return true;
  return FFoco(m_estado, QStringLiteral("Este estado não foi cadastrado!"), true);
}

// Has two behaviours. During Ok a blank code fails only if the branch on screen uses NFS-e, and
// the lookup is skipped. When the field is being left, the code must be filled and registered, and
// is then padded to seven digits.
bool TCadFili::FValidaCnae()
{
  if (!m_cnae->isEnabled()) return true;
  const QString c = m_cnae->text().trimmed();
  if (m_validandoOk) {
    if (c.isEmpty() && m_bo->FUsaNFSeFilial(FCodigoNaTela()))
      return FFoco(m_cnae, QStringLiteral("Código CNAE não pode ficar em branco."));
    return true;
  }
  if (c.isEmpty()) {
    if (m_cnaes->hasFocus()) return true;
    return FFoco(m_cnae, QStringLiteral("CNAE não pode ficar em branco!"));
  }
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM CNAE WHERE CODIGOCNAE = :PCnae"));
  q.ParamByName(QStringLiteral("PCnae")).setAsString(FZeroEsquerda(c, 7));
  q.Open();
  if (q.FieldByName(QStringLiteral("N")).AsInteger() == 0)
    return FFoco(m_cnae, QStringLiteral("Código CNAE não cadastrado!"), true);
  m_cnae->setText(FZeroEsquerda(c, 7));
  // The focus goes on to the list unless the user is already on Ok, whose click should not lose
  // its target.
  if (!BtOk()->hasFocus()) TMessageUtil::PFoco(m_cnaes);
  return true;
}

// Demands on Ok what leaving the fields lets pass: state registration and number are registered
// without a check, and FValidaEmail accepts a blank.
bool TCadFili::FValidaObrigatorios()
{
  if (m_inscEst->text().trimmed().isEmpty())
    return FFoco(m_inscEst, QStringLiteral("Inscrição Estadual não pode ficar em branco."));
  if (m_numero->text().trimmed().isEmpty()) return FFoco(m_numero, QStringLiteral("Número não pode ficar em branco."));
  if (m_email->text().trimmed().isEmpty()) return FFoco(m_email, QStringLiteral("Email não pode ficar em branco."));
  return true;
}

// The default series is judged against the letters ticked in the list, so changing either one can
// make this check fail.
bool TCadFili::FValidaSeriePadrao()
{
  const QString m = filialcadastro::FMensagemSeriePadrao(m_seriePadrao->text(), FSeriesMarcadas());
  return m.isEmpty() || FFoco(m_seriePadrao, m);
}

bool TCadFili::FValidaTudo()
{
  // Marks the checks as part of Ok. The local object clears the mark on every way out of this
  // method, including the many early returns.
  m_validandoOk = true;
  struct Restaura {
    bool& v;
    ~Restaura() { v = false; }
  } restaura{m_validandoOk};
  if (!FValidaChave()) return false;
  // Name, legal name, CNPJ/CPF, e-mail, address, city, CEP and state, in this order.
  for (const TCampoCadastro& c : campos()) {
    // From the CNAE on, the checks run in the explicit order below, so fields registered after it
    // are not visited by this loop.
    if (c.controle == m_cnae) break;
    if (c.controle != campoChave() && c.validar && !c.validar()) return false;
  }
  // The chain stops at the first failure, so the user sees one warning and the focus stays on that
  // field.
  if (!FValidaContabilTela() || !FValidaCnae() || !FValidaContadorTela() || !FValidaIssDctfTela()) return false;
  // This NFS-e test looks at the branch of the session, with an empty code when none is logged in,
  // whereas FValidaCnae looks at the branch on screen.
  const auto filial = TSessao::get()->existeFilialLogada() ? TSessao::get()->getFilialLogada()->GetCodempresa() : QString();
  if (m_bo->FUsaNFSeFilial(filial) && !FValidaSeriePadrao()) return false;
  return FValidaContaTesouraria() && FValidaObrigatorios() && FValidaUsarIpiTela() && FValidaSocioTela() &&
         FValidaSimplesTela() && FValidaSmartTefTela();
}

bool TCadFili::FValidaCaracteresEspeciais()
{
  const struct {
    QLineEdit* campo;
    const char* frase;
  } campos[] = {{m_nome, "no nome da empresa"},
                {m_endereco, "no endereço"},
                {m_razao, "na razão social"},
                {m_bairro, "no bairro"},
                {FNumeroProcessoOutros(), "na identificação do processo"}};
  for (const auto& c : campos) {
    // The process field may be null, and is then skipped.
    if (!c.campo || !TFuncoes::FContemCaracterEspecial(c.campo->text())) continue;
    FFoco(c.campo, filialcadastro::FMensagemCaracteresEspeciais(QString::fromUtf8(c.frase)));
    // The warning comes first and the text is cleaned afterwards. The result is still false, so
    // the user sees the cleaned text and has to press Ok again.
    c.campo->setText(filialcadastro::FTextoSemEspeciais(c.campo->text()));
    return false;
  }
  return true;
}

// Requires the CNAE to be among those linked to the branch, but only for a filled code and a
// branch that uses NFS-e.
bool TCadFili::FValidaVinculoCnae()
{
  const QString cnae = m_cnae->text().trimmed();
  // The CNAE list read is that of the branch on screen.
  if (cnae.isEmpty() || !m_bo->FUsaNFSeFilial(FCodigoNaTela())) return true;
  if (!m_bo->FCnaeVinculado(cnae, FCodigoNaTela())) {
    // Enabled before the focus is sent to it, because a disabled button cannot take the focus.
    // FFoco then leaves the user on the button for the branch's CNAEs.
    m_btCnaeFilial->setEnabled(true);
    return FFoco(m_btCnaeFilial, QStringLiteral("CNAE não foi vinculado à Filial."));
  }
  m_btCnaeFilial->setEnabled(false);
  return true;
}

// ------------------------------------------------------------------ Ok, Cancelar, deletion

TDadosFilialCadastro TCadFili::FDadosTela() const
{
  // Gathers the screen into one record without checking it, so BtOkClick validates first.
  // CNPJ/CPF, CEP and telephone go as bare digits, whatever mask is on screen.
  TDadosFilialCadastro d;
  d.codEmpresa = FCodigoNaTela();
  d.nomeEmpresa = m_nome->text();
  d.razaoSocial = m_razao->text();
  d.cgc = FExtraiDigitos(m_cgc->text());
  d.inscEst = m_inscEst->text();
  d.endereco = m_endereco->text();
  d.numero = m_numero->text();
  d.complemento = m_complemento->text();
  d.bairro = m_bairro->text();
  d.codCidade = m_codCidade->text();
  // The city name comes from the list, not from the code, and is empty when no city is selected
  // there.
  d.cidade = m_cidades->currentIndex() >= 0 ? m_cidades->currentText() : QString();
  d.estado = m_estado->text();
  d.cep = FExtraiDigitos(m_cep->text());
  d.email = m_email->text();
  d.telefone = FExtraiDigitos(m_telefone->text());
  d.codCnae = m_cnae->text();
  d.registroJunta = m_registroJunta->text();
  d.inscMunicipal = m_inscMun->text();
  d.sigla = m_sigla->text();
  d.nire = m_nire->text();
  d.codFilialJava = m_filialJava->text();
  d.usarIpi = m_usarIpi->isChecked();
  d.ativa = m_ativa->isChecked();
  d.serieSintegra = m_serieSintegra->text();
  d.serieSintegraD = m_serieSintegraD->text();
  d.cfopNotaSerieD = m_cfopSerieD->text();
  d.seriePadraoNfse = m_seriePadrao->text();
  d.seriesNfse = FSeriesMarcadas();
  PDadosFiscaisTela(d);
  return d;
}

// Handles Ok in each state of the window. Checks that can refuse come first, then notices and
// confirmations, then the save; a failed save shows its message and returns before anything on
// screen is cleared.
void TCadFili::BtOkClick()
{
  // With the search grid open, Ok means choosing the row, and nothing is validated or saved.
  if (grade()->isVisible()) {
    if (grade()->registroAtual() >= 0) Voltacons();
    return;
  }
  if (!m_inscEst->text().isEmpty() && !TFuncoes::FSomenteLetrasNumeros(m_inscEst->text(), false)) {
    FFoco(m_inscEst, QStringLiteral("Para preencher a inscrição estadual, serão permitidos apenas letras e números."));
    return;
  }
  if (Opcao() == u"I" || Opcao() == u"A") {
    if (!FValidaTudo() || !FValidaProcessoTela() || !FValidaRegimeTela() || !FValidaCaracteresEspeciais()) return;
    PAvisoPresumidoTela();
    if (!FValidaVinculoCnae() || !FConfirmaEmailContador()) return;
  } else if (!FValidaChave()) {
    return;
  }
  // Kept aside for use after the save, when the session is reloaded and, in a change, the row is
  // found again.
  const QString codigo = FCodigoNaTela();
  // Comes before FDadosTela reads the screen, as that is what gets saved.
  PPreparaGravacaoIntegracao();
  if (Opcao() == u"I") {
    try {
      m_bo->PIncluiFilial(FDadosTela());
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(e.mensagem());
      return;  // the fields stay as typed
    }
    PDepoisDeGravarIntegracao(false);
    // The e-mail rows now belong to a saved branch. Without clearing the pending code, a later
    // Cancelar or close could treat them as rows of an abandoned inclusion.
    m_codigoEmailsInclusao.clear();
    m_emailsAntesInclusao.clear();
    PAposGravarFiscal();
    TCadastroFilialBO::PRecarregaSessao(codigo);
    tabela()->Refresh();
    PCamposLimpa();
    PExecutaOpcao();
    PCamposLimpa();
    // Last in the sequence, because it ticks the branch as active and proposes the series and the
    // code, which PCamposLimpa would wipe out again.
    ProximoCod();
  } else if (Opcao() == u"A") {
    try {
      m_bo->PAlteraFilial(FDadosTela());
    } catch (const EErro& e) {
      TMessageUtil::FAlerta(e.mensagem());
      return;
    }
    PDepoisDeGravarIntegracao(true);
    PAposGravarFiscal();
    TCadastroFilialBO::PRecarregaSessao(codigo);
    tabela()->Refresh();
    // Places the table on the saved branch again after the refresh, so Voltacons shows that row.
    tabela()->Locate(QVariantList{codigo});
    if (RegistroSelecionado()) {
      Voltacons();
      setStatus(QStringLiteral("Consulta"));
    } else {
      PExecutaOpcao();
    }
    m_btCnaeFilial->setEnabled(false);
    m_btLogo->setEnabled(Opcao() != u"A");
  } else if (Opcao() == u"E") {
    if (RegistroSelecionado()) Voltacons();
    else PExecutaOpcao();
  }
  PVisibilidadeSeries();
  PAvisoConflitoRegime();
  m_abas->setCurrentWidget(m_abaGerais);
}

void TCadFili::PExcluiEmailsDaInclusao()
{
  // An empty code means nothing is pending. This covers closing the window after Cancelar or after
  // a successful inclusion.
  if (Opcao() != u"I" || m_codigoEmailsInclusao.isEmpty()) return;
  try {
    // The branch was not saved: its e-mail rows go with it. A registered
    // branch's code typed during the inclusion keeps the rows it already had.
    if (!m_bo->FExisteFilial(m_codigoEmailsInclusao)) TFCadEmailsNfe::PExcluiEmails(m_codigoEmailsInclusao);
    else m_bo->PExcluiEmailsNovos(m_codigoEmailsInclusao, m_emailsAntesInclusao);
  } catch (const EErro& e) {
    TMessageUtil::FErro(e.mensagem());
  }
  // Cleared even after a failure, so the removal is not tried again when the window closes.
  m_codigoEmailsInclusao.clear();
  m_emailsAntesInclusao.clear();
}

void TCadFili::BtCancelarClick()
{
  // Runs before the base handler, while Opcao() and the pending code still describe the inclusion
  // being given up.
  PExcluiEmailsDaInclusao();
  TFrmCadastro::BtCancelarClick();
  for (int i = 0; i < m_series->count(); ++i) m_series->item(i)->setCheckState(Qt::Unchecked);
  m_grupoSeries->hide();
  m_btCnaeFilial->setEnabled(false);
}

// Closing the window abandons an inclusion just as Cancelar does, so the same e-mail rows are
// removed first.
void TCadFili::closeEvent(QCloseEvent* evento)
{
  PExcluiEmailsDaInclusao();
  TFrmCadastro::closeEvent(evento);
}

// Deletes the branch of the table's current row, whether called from the grid or from the form. It
// looks for a reason to refuse, then asks, then deletes; the question is not shown for a branch
// that cannot go.
void TCadFili::PExclui(bool daGrade)
{
  if (tabela()->IsEmpty() || tabela()->RecNo() < 0) return;
  const QString codigo = tabela()->texto(QStringLiteral("CODEMPRESA")).trimmed();
  QString motivo;
  try {
    motivo = m_bo->FMotivoNaoExclui(codigo, tabela()->texto(QStringLiteral("FILIALATIVA")).trimmed() == u"S");
  } catch (const EErro& e) {
    // If the movement cannot be consulted, the deletion stops here: not knowing is treated like a
    // refusal.
    TMessageUtil::FAlerta(QStringLiteral("Problemas ao consultar movimento para a filial.\rMotivo: ") + e.mensagem());
    return;
  }
  if (!motivo.isEmpty()) {
    TMessageUtil::FAlerta(motivo);
    // After a refusal the focus returns to where the user was working: the grid, the navigation
    // buttons or the code.
    if (daGrade) TMessageUtil::PFoco(grade());
    else if (RegistroSelecionado()) TMessageUtil::PFoco(BtProximo());
    else {
      m_abas->setCurrentWidget(m_abaGerais);
      TMessageUtil::PFoco(m_codigo);
    }
    return;
  }
  if (!TMessageUtil::FConfirmacao(QStringLiteral("Confirma exclusão desta filial?"))) return;
  try {
    // A failure here jumps to the catch, so the regimes grid is emptied and the branches reloaded
    // only after a deletion that succeeded.
    m_bo->PExcluiFilial(codigo);
    // The deleted branch's regimes are gone with it.
    m_abaRegime->PEsvazia();
    PAvisosExclusao();
    TSessao::get()->carregarFiliais();
  } catch (const EErro& e) {
    TMessageUtil::FAlerta(e.mensagem());
  }
  // Done after success and failure alike. From the grid that is enough; on the form, the next row
  // is shown, or the screen is cleared to await a code when no row is left.
  tabela()->Refresh();
  if (daGrade) return;
  if (RegistroSelecionado() && !tabela()->IsEmpty()) {
    Voltacons();
  } else {
    PCamposLimpa();
    PCamposNaoEnabled();
    m_codigo->setEnabled(true);
    m_abas->setCurrentWidget(m_abaGerais);
    TMessageUtil::PFoco(m_codigo);
  }
}

// ------------------------------------------------------------------ series

QStringList TCadFili::FSeriesMarcadas() const
{
  QStringList r;
  for (int i = 0; i < m_series->count(); ++i)
    if (m_series->item(i)->checkState() == Qt::Checked) r << m_series->item(i)->text();
  return r;
}

// Replaces the whole set of ticks: a letter not stored for the branch is unticked, so nothing
// remains from the branch shown before.
void TCadFili::PCarregaSeriesServico(const QString& codEmpresa)
{
  const QStringList marcadas = m_bo->FSeriesServico(codEmpresa);
  for (int i = 0; i < m_series->count(); ++i)
    m_series->item(i)->setCheckState(marcadas.contains(m_series->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

void TCadFili::PVisibilidadeSeries()
{
  const TCadusua* u = TSessao::get()->getUsuarioLogado();
  // Without a logged-in user the name is empty, and FMostraGrupoSeries decides on that.
  const QString usuario = u ? u->GetUsuario().trimmed() : QString();
  m_grupoSeries->setVisible(m_bo->FMostraGrupoSeries(FCodigoNaTela(), usuario));
}

void TCadFili::btnBtSerieNFSeClick()
{
  // Built on the first click and kept for later ones, so the ticks and connections are set up
  // once.
  if (!m_janelaSeries) {
    m_janelaSeries = new QDialog(this, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint);
    m_janelaSeries->setObjectName(QStringLiteral("pnSerie"));
    m_janelaSeries->setWindowTitle(QStringLiteral("Séries para NFS-e"));
    auto* l = new QVBoxLayout(m_janelaSeries);
    m_series->setParent(m_janelaSeries);
    // Needed because setParent hides a widget, and the list was hidden at construction too.
    m_series->show();
    l->addWidget(m_series);
    auto* botoes = new QHBoxLayout;
    const auto novo = [&](const char* nome, const QString& texto, const QString& dica) {
      auto* b = new QPushButton(texto, m_janelaSeries);
      b->setObjectName(QString::fromLatin1(nome));
      b->setToolTip(dica);
      botoes->addWidget(b);
      return b;
    };
    auto* todos = novo("BitBtnMarcaTodos", QStringLiteral("+"), QStringLiteral("Marca todas as séries"));
    auto* nenhum = novo("BitBtnDesmarcaTodos", QStringLiteral("-"), QStringLiteral("Desmarca todas as séries"));
    auto* ok = novo("btOkSerie", QStringLiteral("&Ok"), QString());
    l->addLayout(botoes);
    const auto marca = [this](Qt::CheckState s) {
      for (int i = 0; i < m_series->count(); ++i) m_series->item(i)->setCheckState(s);
    };
    connect(todos, &QPushButton::clicked, this, [marca] { marca(Qt::Checked); });
    connect(nenhum, &QPushButton::clicked, this, [marca] { marca(Qt::Unchecked); });
    connect(ok, &QPushButton::clicked, m_janelaSeries, &QDialog::accept);
  }
  const bool edita = Opcao() == u"I" || Opcao() == u"A";
  // Outside inclusion and change the window can only be looked at. Its Ok button is left enabled
  // so that it can still be closed.
  for (auto* w : m_janelaSeries->findChildren<QWidget*>())
    if (w->objectName() != u"btOkSerie") w->setEnabled(edita);
  // The ticks change directly in m_series and the result is not read, so leaving with Esc keeps
  // them just as Ok does.
  TExecutorModal::FExecuta(m_janelaSeries);
  for (auto* w : m_janelaSeries->findChildren<QWidget*>())
    if (w->objectName() != u"btOkSerie") w->setEnabled(false);
}

// ------------------------------------------------------------------ address

void TCadFili::PFiltraCidades(const QString& estado)
{
  // Remembered before the list is rebuilt, so the same city is selected again if it belongs to the
  // new state. If not, the list shows no city, while the typed code stays.
  const QString atual = m_codCidade ? m_codCidade->text() : QString();
  m_cidades->clear();
  if (!estado.trimmed().isEmpty()) {
    TConsulta q(tabela()->conexao());
    q.setSQL(QStringLiteral("SELECT CODCIDADE, CIDADE FROM CIDADES WHERE ESTADO = :PUF ORDER BY CIDADE"));
    q.ParamByName(QStringLiteral("PUF")).setAsString(estado.trimmed());
    q.Open();
    for (; !q.Eof(); q.Next())
      m_cidades->addItem(q.FieldByName(QStringLiteral("CIDADE")).AsString().trimmed(),
                         q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed());
  }
  PSelecionaCidade(atual);
}

void TCadFili::PSelecionaCidade(const QString& codigo)
{
  const QString c = codigo.trimmed();
  // findData gives -1 for a code that is not listed, which clears the selection just as a blank
  // code does.
  m_cidades->setCurrentIndex(c.isEmpty() ? -1 : m_cidades->findData(FZeroEsquerda(c, 5)));
}

// Matches name and state as given, with spaces trimmed. No match gives an empty text; if several
// rows match, the first one is used.
QString TCadFili::FCodigoCidade(const QString& cidade, const QString& uf)
{
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT CODCIDADE FROM CIDADES WHERE CIDADE = :PCidade AND ESTADO = :PUF"));
  q.ParamByName(QStringLiteral("PCidade")).setAsString(cidade.trimmed());
  q.ParamByName(QStringLiteral("PUF")).setAsString(uf.trimmed());
  q.Open();
  return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODCIDADE")).AsString().trimmed();
}

// Returns true only when the address fields were filled from the service. An empty CEP, the option
// turned off, an unusable answer or an exception gives false, and the caller turns to the local
// CEP table.
bool TCadFili::FBuscaCepWeb(const QString& cep)
{
  if (cep.isEmpty()) return false;
  try {
    const auto paracad = TParametrosBO::getInstancia()->getParaCad();
    if (!paracad || paracad->GetBuscaCEPBrasilApi() != 1) return false;
    std::unique_ptr<TJSONConsultaCEP> r;
    {
      // The inner block ends the wait cursor as soon as the answer arrives, before the fields are
      // touched.
      TCursorEspera espera;
      r = TCEPService::getInstancia()->ConsultarCEP(cep);
    }
    // Only an answer with a whole postal code and a state of two letters is taken.
    const QString cepResposta = FExtraiDigitos(r ? r->cep : QString());
    const QString uf = r ? r->state.trimmed().toUpper() : QString();
    // A null answer leaves both texts empty and ends here, so r can be used below without another
    // test.
    if (cepResposta.size() != 8 || uf.size() != 2 || !uf[0].isLetter() || !uf[1].isLetter()) return false;
    m_endereco->setText(FFilTextoServico(r->street, m_endereco));
    m_bairro->setText(FFilTextoServico(r->neighborhood, m_bairro));
    // Set before the city code, because changing the state rebuilds the city list.
    m_estado->setText(uf);
    m_cep->setText(FFilCep(cepResposta));
    const QString cidade = FCodigoCidade(r->city.toUpper(), uf);
    // A city missing from the local table leaves the code as it was, and the rest of the address
    // is still taken.
    if (!cidade.isEmpty()) m_codCidade->setText(cidade);
    return true;
  } catch (const EErro&) {
    return false;  // no answer: the local table answers, silently
  }
}

void TCadFili::PBuscaEnderecoCep()
{
  const QString cep = FExtraiDigitos(m_cep->text());
  // Number and complement belong to the previous address, so they go before the search, whether or
  // not it finds anything.
  m_numero->clear();
  m_complemento->clear();
  if (!FBuscaCepWeb(cep)) {
    TConsulta q(tabela()->conexao());
    q.setSQL(QStringLiteral("SELECT * FROM CEP WHERE CEP = :PCep"));
    q.ParamByName(QStringLiteral("PCep")).setAsString(cep);
    q.Open();
    if (q.IsEmpty()) {
      TMessageUtil::FAlerta(QStringLiteral("CEP não encontrado."));
    } else {
      const QString tipo = q.FieldByName(QStringLiteral("TIPOLOC")).AsString().trimmed();
      const QString rua = q.FieldByName(QStringLiteral("RUA")).AsString().trimmed();
      // The street type is put in front with a dot, "RUA" and "DAS FLORES" giving "RUA. DAS
      // FLORES"; without a type the street stands alone.
      m_endereco->setText(tipo.isEmpty() ? rua : tipo + QStringLiteral(". ") + rua);
      m_bairro->setText(q.FieldByName(QStringLiteral("BAIRRO1")).AsString().trimmed());
      // A postal code with a second row takes the state and city from that row.
      for (int linha = 0; linha < 2 && !q.Eof(); ++linha, q.Next()) {
        const QString uf = q.FieldByName(QStringLiteral("UF")).AsString().trimmed();
        m_estado->setText(uf);
        m_codCidade->setText(FCodigoCidade(q.FieldByName(QStringLiteral("CIDADE")).AsString(), uf));
        m_validandoOk = true;  // the city check without moving to the CEP
        FValidaCidade(true);
        m_validandoOk = false;
      }
    }
    m_cep->setText(FFilCep(cep));
  }
  // Goes to the street when the search left it blank, otherwise to the number, the next thing to
  // be typed.
  TMessageUtil::PFoco(m_endereco->text().trimmed().isEmpty() ? m_endereco : m_numero);
}

// ------------------------------------------------------------------ list

void TCadFili::PGeraImpressao()
{
  TPrintFast* m = motorLista();
  // A reference, so the titles set below go straight into the print engine. They are in place
  // before the settings window opens, and cancelling it ends the method without printing.
  THeaderData& h = m->HeaderData;
  h.Title1 = config().tituloLista;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = config().cabecalhoLista;
  h.ColHeader2 = QStringLiteral("Estado,000; Cidade,008; Endereco,030; Bairro,060; CEP,081");
  m->PageWidth = config().larguraLista;
  if (!FConfiguraImpressao(m, config().nomeJanela)) return;
  if (ImprimeArquivoSalvo) {
    // The kept pages are printed again, and nothing else.
    m->ReprintFile();
    return;
  }
  for (const QString& linha : m_bo->FLinhasLista()) m->PrintText({}, linha, 0, true);
  m->NewPage();
  m->EndDoc();
}

// ------------------------------------------------------------------ drop-downs and keys

void TCadFili::PCarregaCnaes()
{
  // The code is read before the rebuild and selected again after it, so refreshing the list does
  // not change what the user sees.
  const QString atual = m_cnae->text();
  m_cnaes->clear();
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT CODIGOCNAE, DESCRICAO FROM CNAE ORDER BY DESCRICAO"));
  q.Open();
  for (; !q.Eof(); q.Next())
    m_cnaes->addItem(q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                     q.FieldByName(QStringLiteral("CODIGOCNAE")).AsString().trimmed());
  PSelecionaCnae(atual);
}

void TCadFili::PSelecionaCnae(const QString& codigo)
{
  const QString c = codigo.trimmed();
  m_cnaes->setCurrentIndex(c.isEmpty() ? -1 : m_cnaes->findData(FZeroEsquerda(c, 7)));
}

// Asks for the state before the user picks a city, since the list depends on it. It is stricter
// than FValidaEstado: the state must exist in ESTADOS in changes too, even if that table is empty.
bool TCadFili::FAvisaEstadoDaCidade()
{
  const QString uf = m_estado->text().trimmed();
  if (uf.isEmpty()) return FFoco(m_estado, QStringLiteral("O estado não pode ficar em branco!"));
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS N FROM ESTADOS WHERE ESTADO = :PUF"));
  q.ParamByName(QStringLiteral("PUF")).setAsString(uf);
  q.Open();
  if (q.FieldByName(QStringLiteral("N")).AsInteger() > 0) return true;
  return FFoco(m_estado, QStringLiteral("O estado não está cadastrado!"), true);
}

bool TCadFili::FEscNaLista(QObject* alvo, QEvent* evento)
{
  const QEvent::Type tipo = evento->type();
  // Both event types are taken: Qt sends ShortcutOverride ahead of the key press, and Esc has to
  // be caught before another handler acts on it.
  if ((tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride) ||
      static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Escape)
    return false;
  const struct {
    QComboBox* lista;
    QLineEdit* codigo;
  } listas[] = {{m_cidades, m_codCidade}, {m_cnaes, m_cnae}};
  for (const auto& l : listas) {
    QAbstractItemView* v = l.lista->view();
    // An open list receives its keys in the view, its viewport or the popup window, so these three
    // are accepted.
    if (!v->isVisible() || (alvo != v && alvo != v->viewport() && alvo != v->window())) continue;
    l.lista->hidePopup();
    // Esc gives up the choice: clearing the code also clears the list's selection through
    // textChanged, and the focus goes back to the code.
    l.codigo->clear();
    for (int i = 0; i < m_abas->count(); ++i)
      if (m_abas->widget(i)->isAncestorOf(l.codigo)) m_abas->setCurrentIndex(i);
    TMessageUtil::PFoco(l.codigo);
    return true;
  }
  return false;
}

bool TCadFili::FTeclaJanelaSeries(QObject* alvo, QEvent* evento)
{
  if (!m_janelaSeries || !m_janelaSeries->isVisible() || evento->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(alvo);
  // An unhandled key travels on to the parent widgets; accepting it just for the focused widget
  // keeps one press from counting twice.
  if (!w || w != m_janelaSeries->focusWidget()) return false;
  switch (static_cast<QKeyEvent*>(evento)->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Enter moves to the next control instead of pressing a button or closing the window.
    PMoveFoco(m_janelaSeries, true);
    return true;
  case Qt::Key_Escape:
    m_janelaSeries->reject();
    return true;
  default:
    return false;
  }
}

bool TCadFili::eventFilter(QObject* alvo, QEvent* evento)
{
  // The specialised handlers go first, and the first to return true ends the event, so neither the
  // code below nor the base sees it.
  if (FTeclaJanelaSeries(alvo, evento) || FEscNaLista(alvo, evento) || FEnterFiscal(alvo, evento)) return true;
  if (FEventoContador(alvo, evento)) return true;
  const QEvent::Type tipo = evento->type();
  if (alvo == m_cgc && tipo == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste))
    return true;  // pasting is refused: the number is typed
  if (tipo == QEvent::FocusIn) {
    const auto razao = static_cast<QFocusEvent*>(evento)->reason();
    if (alvo == m_telefone || alvo == m_cgc) {
      // The phone and the CNPJ/CPF are edited as digits.
      auto* e = static_cast<QLineEdit*>(alvo);
      // The mask goes when the field is entered, leaving digits to edit. The phone gets its mask
      // back on leaving, and the CNPJ/CPF when FValidaCgc accepts it.
      e->setText(FExtraiDigitos(e->text()));
    } else if ((alvo == m_codCidade || alvo == m_cidades) && !m_validandoOk && !m_avisandoEstado &&
               razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason &&
               (Opcao() == u"I" || Opcao() == u"A")) {
      // The warning and the move to the state field cause focus events of their own; the flag
      // keeps them from raising the same warning again. Returning to the window or closing a popup
      // is excluded above, as the user did not enter the field then.
      m_avisandoEstado = true;
      FAvisaEstadoDaCidade();
      m_avisandoEstado = false;
    }
  } else if (tipo == QEvent::FocusOut && alvo == m_telefone) {
    m_telefone->setText(FFormataTelefone(FExtraiDigitos(m_telefone->text())));
  } else if (alvo == m_cidades && tipo == QEvent::KeyPress && m_codCidade->text().trimmed().isEmpty()) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !m_cidades->view()->isVisible()) {
      // With no city chosen, Enter on the closed list opens it instead of moving on; once a code
      // is there, the key follows its usual path to the base.
      m_cidades->showPopup();
      return true;
    }
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}
