/*
 * Runs the register window for bank accounts: it edits rows of CONTAS keyed by bank, agency and
 * account, browses them in a grid and prints them. Each of four codes is paired with a list, and
 * typing in one side moves the other; eventFilter adds the focus and popup behaviour. Leaving a
 * field runs its check through TContaBancariaBO, and ContaExit2 is the turning point, where the
 * key is complete and the chosen operation starts. FValidaTudo repeats the checks in key order
 * before a save, since an agency can be judged only under its bank. The grid shows m_dadosGrade, a
 * copy of the table's rows with names added, so it has to be rebuilt when the table's data is
 * reset.
 */
#include "registers/contasbancarias/UCadConta.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/contasbancarias/UContaBancariaBO.h"
#include "registers/master/UTabelaCadastro.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QAbstractItemView>
#include <QCheckBox>
#include <QGridLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// Both headers go with a page width in PGeraImpressao: 143 with the ledger column, 98 without it.
const QString kCbCabecalhoComContabil = QStringLiteral("Banco,002;Agência,029;Conta,055;Limite,074;C. Contábil,085");
const QString kCbCabecalhoSemContabil = QStringLiteral("Banco,002;Agência,029;Conta,055;Limite,076");

// Agencies are looked up under their bank, because two banks may use the same agency code. Both
// parts are trimmed, so "001" and " 1234 " give "001;1234" when the map is filled as well as when
// it is read.
QString cbChaveAgencia(const QString& banco, const QString& agencia)
{
  return banco.trimmed() + u';' + agencia.trimmed();
}

// Runs a lookup query; a table or column the database lacks leaves the list short.
template <typename F> void cbLeLinhas(TConexaoBanco* cn, const QString& sql, const QVariantMap& parametros, F&& porLinha)
{
  // Parameters are bound as text whatever their type in the map. The catch also covers porLinha,
  // and the rows handed over before an exception stay in the list or map being filled.
  try {
    TConsulta q(cn);
    q.setSQL(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it) q.ParamByName(it.key()).setAsString(it.value().toString());
    q.Open();
    for (; !q.Eof(); q.Next()) porLinha(q);
  } catch (...) {
    // The codes are still checked one by one.
  }
}

// Trimmed here so that blanks padding a column do not make list keys and map keys differ from the
// codes typed.
QString cbCampo(TConsulta& q, const char* nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed(); }

} // namespace

// The constructor passes this result to the base class, so it is evaluated before any member of
// TCadConta exists and must not read one.
TConfigCadastro TCadConta::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadConta");
  c.legenda = QStringLiteral("Cadastro de Contas");
  c.tabela = QStringLiteral("CONTAS");
  // The order counts: ContaExit2 hands Locate its values as bank, agency, account.
  c.camposChave = {QStringLiteral("CODBANCO"), QStringLiteral("CODAGEN"), QStringLiteral("CONTA")};
  c.larguraChave = TContaBancariaBO::kLarguraBanco;
  c.chaveNumerica = true;
  c.tabelaIntegracao = QStringLiteral("Contas");
  c.chaveVideo = QStringLiteral("CADCONTA");
  c.msgTabelaVazia = msgcontabancaria::kSemConta;
  c.msgChaveBranco = msgcontabancaria::kBancoBranco;
  c.msgChaveInvalida = msgcontabancaria::kCodigoInvalido;
  c.msgChaveNaoCadastrada = msgcontabancaria::kCodigoNaoCadastrado;
  c.msgConfirmaExclusao = msgcontabancaria::kConfirmaExclusao;
  c.consultaHabilitaOk = true;
  // The bank registers' conventions: the mode letter outlives Cancelar and
  // Voltar, the open search grid shows Voltar alone, and the idle buttons come
  // back on activation always.
  c.ociosoMantemOpcao = true;
  c.gradeSoVoltar = true;
  c.ativacao = TConfigCadastro::TAtivacao::Sempre;
  c.nomeGrade = QStringLiteral("GridContas");
  // NOMEBANCO, NOMEAGEN and DESCRICAO are not columns of CONTAS. montaDadosGrade adds them to the
  // grid's copy under these same names, so a name changed here must change there too.
  c.colunasGrade = {{QStringLiteral("CODBANCO"), QStringLiteral("Código do Banco"), 90},
                    {QStringLiteral("NOMEBANCO"), QStringLiteral("Nome do Banco"), 160},
                    {QStringLiteral("CODAGEN"), QStringLiteral("Código da Agência"), 100},
                    {QStringLiteral("NOMEAGEN"), QStringLiteral("Nome da Agência"), 160},
                    {QStringLiteral("CONTA"), QStringLiteral("CONTA"), 110},
                    {QStringLiteral("LIMITE_ESP"), QStringLiteral("Limite"), 100, true, Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("CONTAREDU"), QStringLiteral("Código da Conta Contábil"), 120},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 200}};
  c.nomeMotorLista = QStringLiteral("PFCdCon");
  c.tituloLista = QStringLiteral("Relatorio Contas");
  // Starting values only: PGeraImpressao sets the header and the width again for each run,
  // according to whether the ledger account is shown.
  c.cabecalhoLista = kCbCabecalhoComContabil;
  c.larguraLista = 143;
  return c;
}

// The order of the steps matters: the controls are created first, then grouped into the TLookup
// members, then registered as fields and connected. The lists are filled only after that, so the
// guard m_carregandoListas is what keeps the filling from writing into the codes.
TCadConta::TCadConta(QWidget* pai) : TFrmCadastro(configuracao(), pai), m_dadosGrade(std::make_unique<TDadosMemoria>())
{
  auto* disposicao = new QGridLayout(painelCampos());
  const auto rotulo = [&](const QString& texto, int linha) {
    auto* r = new QLabel(texto, painelCampos());
    disposicao->addWidget(r, linha, 0);
    return r;
  };
  // Created in tab order: each code, then its list.
  const auto novoEdit = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit(painelCampos());
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
  };
  const auto novaLista = [this](const char* nome) {
    auto* b = new TComboLookup(painelCampos());
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumContentsLength(28);
    return b;
  };
  m_codBanco = novoEdit("CodBanco", 4);
  auto* mostraBanco = novaLista("MostraBanco");
  m_codAgen = novoEdit("CodAgen", 5);
  auto* mostraAgen = novaLista("MostraAgen");
  m_conta = novoEdit("Conta", 15);
  m_codEmpresa = novoEdit("CodEmpresa", 2);
  auto* mostraEmpresa = novaLista("MostraEmpresa");
  m_limite = new TNumEdit(painelCampos());
  m_limite->setObjectName(QStringLiteral("Limite_Esp"));
  m_limite->setDecimals(2);
  m_limite->setShowSeparator(true);
  m_limite->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_contaRedu = novoEdit("ContaRedu", 9);
  auto* mostraCContabil = novaLista("MostraCContabil");
  m_envia = new QCheckBox(
    QStringLiteral("Enviar informações desta conta bancária no registro 1601 do SPED Fiscal"), painelCampos());
  m_envia->setObjectName(QStringLiteral("ckbEnviaMovimentoReg1601"));

  rotulo(QStringLiteral("Banco"), 0);
  disposicao->addWidget(m_codBanco, 0, 1);
  disposicao->addWidget(mostraBanco, 0, 2);
  rotulo(QStringLiteral("Agência"), 1);
  disposicao->addWidget(m_codAgen, 1, 1);
  disposicao->addWidget(mostraAgen, 1, 2);
  rotulo(QStringLiteral("Conta"), 2);
  disposicao->addWidget(m_conta, 2, 1);
  rotulo(QStringLiteral("Empresa"), 3);
  disposicao->addWidget(m_codEmpresa, 3, 1);
  disposicao->addWidget(mostraEmpresa, 3, 2);
  rotulo(QStringLiteral("Limite"), 4);
  disposicao->addWidget(m_limite, 4, 1);
  m_lbContaRedu = rotulo(QStringLiteral("C. Contábil"), 5);
  m_lbContaRedu->setObjectName(QStringLiteral("LbContaRedu"));
  disposicao->addWidget(m_contaRedu, 5, 1);
  disposicao->addWidget(mostraCContabil, 5, 2);
  disposicao->addWidget(m_envia, 6, 0, 1, 3);
  disposicao->setColumnStretch(2, 1);

  m_banco = {m_codBanco, mostraBanco, TContaBancariaBO::kLarguraBanco};
  m_agencia = {m_codAgen, mostraAgen, TContaBancariaBO::kLarguraAgencia};
  m_empresa = {m_codEmpresa, mostraEmpresa, TContaBancariaBO::kLarguraEmpresa};
  // Width 0 means that the ledger code is not zero-padded; chaveDoCodigo then compares it as a
  // plain number.
  m_contabil = {m_contaRedu, mostraCContabil, 0};

  setCampoChave(m_codBanco);
  // The lists are registered with an empty column name, as the edit beside each one carries the
  // stored value. They run the same check as that edit, so leaving either control validates the
  // code.
  adicionaCampo({QString(), mostraBanco, true, false, [this] { return FValidaChave(); }});
  adicionaCampo({QStringLiteral("CODAGEN"), m_codAgen, true, false, [this] { return CodAgenExit2(); }});
  adicionaCampo({QString(), mostraAgen, true, false, [this] { return CodAgenExit2(); }});
  adicionaCampo({QStringLiteral("CONTA"), m_conta, true, false, [this] { return ContaExit2(); }});
  // The branch code has a stored form and a shown form, and both conversions belong to
  // TContaBancariaBO. FValidaTudo uses the same conversion when it looks for a changed branch.
  adicionaCampo({QStringLiteral("CODEMPRESA"), m_codEmpresa, true, true, [this] { return CodEmpresaExit2(); },
                 [this] { return QVariant(TContaBancariaBO::FEmpresaGravada(m_codEmpresa->text())); },
                 [this](const QVariant& v) { m_codEmpresa->setText(TContaBancariaBO::FEmpresaExibida(v.toString())); }});
  adicionaCampo({QString(), mostraEmpresa, true, true, [this] { return CodEmpresaExit2(); }});
  adicionaCampo({QStringLiteral("LIMITE_ESP"), m_limite, true, true});
  // The edit takes at most 9 characters, so the largest code, 999999999, still fits the int
  // written here.
  adicionaCampo({QStringLiteral("CONTAREDU"), m_contaRedu, true, true, [this] { return ContaReduExit2(); },
                 [this] {
                   // Empty or hidden: the stored ledger account stays (none on a new row).
                   const QString t = m_contaRedu->text().trimmed();
                   if (m_contaRedu->isEnabled() && contaContabilVisivel() && !t.isEmpty()) return QVariant(t.toInt());
                   return Opcao() == u"A" ? tabela()->valor(QStringLiteral("CONTAREDU")) : QVariant();
                 },
                 [this](const QVariant& v) { m_contaRedu->setText(v.isNull() ? QString() : v.toString().trimmed()); }});
  adicionaCampo({QString(), mostraCContabil, true, true, [this] { return ContaReduExit2(); }});
  // Stored as 1 or 0. A null column reads as 0 and leaves the box unchecked, whereas PCamposLimpa
  // checks it for a cleared form.
  adicionaCampo({QStringLiteral("ENVIAMOVIMENTOREG1601"), m_envia, true, true, {},
                 [this] { return QVariant(m_envia->isChecked() ? 1 : 0); },
                 [this](const QVariant& v) { m_envia->setChecked(v.toInt() == 1); }});

  // montaLookup keeps the address of each of these members in its connections, so they must stay
  // members of the window and not become temporaries.
  for (TLookup* l : {&m_banco, &m_agencia, &m_empresa, &m_contabil}) montaLookup(*l);
  // setText fires this as well as typing does. Code that fills the form must therefore set the
  // bank before the agency, account, limit and ledger code, or a new bank would wipe them.
  connect(m_codBanco, &QLineEdit::textChanged, this, [this] { PCodBancoChange(); });

  // Inclusão needs a bank and an agency to choose from.
  disconnect(BtInc(), &QPushButton::clicked, this, &TFrmCadastro::BtIncClick);
  // The base class connection is removed first; otherwise one click would run the base action
  // beside this one, even after a refusal. The same holds for the browse and list buttons below.
  connect(BtInc(), &QPushButton::clicked, this, [this] {
    TContaBancariaBO bo(conexao());
    if (!bo.FExisteBanco()) TMessageUtil::FAlerta(msgcontabancaria::kSemBanco);
    else if (!bo.FExisteAgencia()) TMessageUtil::FAlerta(msgcontabancaria::kSemAgencia);
    else BtIncClick();
  });
  // Browsing steps round at either end of the accounts quietly.
  const auto navega = [this](bool proximo) {
    // The refresh comes before the empty test, so accounts added or removed elsewhere count at
    // this click.
    tabela()->Refresh();
    if (tabela()->IsEmpty()) {
      TMessageUtil::FAlerta(msgcontabancaria::kSemConta);
      return;
    }
    if (!(proximo ? tabela()->Next() : tabela()->Prior())) proximo ? tabela()->First() : tabela()->Last();
    PCamposNaoEnabled();
    PMostraDados();
  };
  disconnect(BtAnterior(), &QPushButton::clicked, this, &TFrmCadastro::BtAnteriorClick);
  disconnect(BtProximo(), &QPushButton::clicked, this, &TFrmCadastro::BtProximoClick);
  connect(BtAnterior(), &QPushButton::clicked, this, [navega] { navega(false); });
  connect(BtProximo(), &QPushButton::clicked, this, [navega] { navega(true); });

  // The list is taken over: it refuses as Consulta does and runs the key checks first.
  disconnect(BtLista(), &QPushButton::clicked, this, &TFrmCadastro::BtListaClick);
  connect(BtLista(), &QPushButton::clicked, this, [this] {
    if (FTabelaVaziaRecusada(TOperacaoCadastro::Consulta)) return;
    // Each of these checks passes at once when its edit is disabled. When one fails it has already
    // shown its message and moved the focus, so nothing more is said here.
    if (!FValidaChave() || !CodAgenExit2() || !ContaExit2() || !ContaReduExit2()) return;
    BtListaClick();
  });

  // The search grid shows its own copy of the rows, with the names beside the codes.
  grade()->setDados(m_dadosGrade.get());
  leParametros();
  carregaListas();
  PInicializa();
  // Connected after the first load, which is why the copy is built once by hand below. The name
  // maps are still empty at that point; eventFilter reads them when the grid is shown and builds
  // the rows again.
  connect(tabela()->dados(), &QAbstractItemModel::modelReset, this, [this] { montaDadosGrade(); });
  montaDadosGrade();
}

// m_dadosGrade is a member of this class and is destroyed before the base class part of the
// window, so the grid must let go of it here or it would be left pointing at freed rows.
TCadConta::~TCadConta()
{
  // The grid goes before the rows it shows.
  if (grade()) grade()->setDados(nullptr);
}

// Ties a code and its list in both directions. The focus and popup tests decide which side leads,
// so that a change made by one does not come back from the other while the user is still working
// in it.
void TCadConta::montaLookup(TLookup& l)
{
  TLookup* p = &l;
  // Typing a code moves its list.
  connect(l.codigo, &QLineEdit::textChanged, this, [this, p](const QString& t) {
    // While the user is in the list, the list leads and the code must not move it.
    if (!p->lista->hasFocus() && !p->lista->ListVisible()) p->lista->setKeyValue(chaveDoCodigo(*p, t));
  });
  // Choosing in the list copies its key into the code.
  // (Not while the list is being filled: a list's first entry comes in chosen.)
  const auto copia = [this, p] {
    if (!m_carregandoListas && p->lista->currentIndex() >= 0) p->codigo->setText(p->lista->KeyValue().toString());
  };
  // This follows the arrow keys and other moves inside the list, but ignores changes made by
  // setKeyValue from the code. The activated signal below is needed as well, because choosing the
  // entry already current changes no index.
  connect(l.lista, &QComboBox::currentIndexChanged, this, [p, copia] {
    if (p->lista->hasFocus() || p->lista->ListVisible()) copia();
  });
  connect(l.lista, qOverload<int>(&QComboBox::activated), this, copia);
  // Their events reach eventFilter: the window watches every event of the application.
  l.vista = l.lista->view();  // creates the list's frame now
  l.moldura = l.vista->parentWidget();
}

// Brings typed text to the form of the list keys. Blank text gives an invalid QVariant, which
// stands for no choice. With a width the code is zero-padded; without one, "000123" becomes "123",
// and text that is not an integer is kept as typed.
QVariant TCadConta::chaveDoCodigo(const TLookup& l, const QString& texto) const
{
  const QString t = texto.trimmed();
  if (t.isEmpty()) return {};
  if (l.largura > 0) return FZeroEsquerda(t, l.largura);
  return FEhInteiro(t) ? QVariant(QString::number(t.toLongLong())) : QVariant(t);
}

// Finds the lookup an event belongs to, by its list, the view inside the popup or the popup's
// frame. The test on objeto keeps a null object from matching a vista or moldura that is not set
// yet.
TCadConta::TLookup* TCadConta::lookupDaLista(const QObject* objeto)
{
  for (TLookup* l : {&m_banco, &m_agencia, &m_empresa, &m_contabil})
    if (l->lista && objeto && (objeto == l->lista || objeto == l->vista || objeto == l->moldura)) return l;
  return nullptr;
}

// Sees events of other objects too, so each branch first tests the target. Only Esc pressed in a
// dropped-down list is consumed; the rest goes on to the base class, which must still receive it.
bool TCadConta::eventFilter(QObject* alvo, QEvent* evento)
{
  if (alvo == grade() && evento->type() == QEvent::Show) {
    // Names are read afresh each time the grid appears, and before the rows are built, because
    // montaDadosGrade only looks them up in the maps.
    leNomesGrade();
    montaDadosGrade();
  }
  // Leaving the bank code in any way lists the agencies of that bank.
  if (alvo == m_codBanco && evento->type() == QEvent::FocusOut) aplicaFiltroAgencia();
  if (TLookup* l = lookupDaLista(alvo)) {
    const QEvent::Type tipo = evento->type();
    if (alvo == l->lista) {
      // Focus coming back from a closed popup is left out, since it would open the list again at
      // once.
      if (tipo == QEvent::FocusIn && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason &&
          FUltimaTeclaEnter() && l->codigo->text().trimmed().isEmpty()) {
        // Entered with Enter while its code is empty: the list drops down.
        QTimer::singleShot(0, l->lista, [l] {
          if (l->lista->hasFocus() && l->lista->isEnabled() && l->codigo->text().trimmed().isEmpty())
            l->lista->showPopup();
        });
      } else if (tipo == QEvent::FocusOut && l == &m_banco) {
        aplicaFiltroAgencia();
      }
    } else if (alvo == l->vista && (tipo == QEvent::KeyPress || tipo == QEvent::ShortcutOverride)) {
      // (The list takes Enter on the shortcut override, before any key press.)
      const int tecla = static_cast<QKeyEvent*>(evento)->key();
      // The key is kept because the frame's Hide event, which comes later, does not tell what
      // closed the popup.
      if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape) l->teclaLista = tecla;
      if (tipo == QEvent::KeyPress && tecla == Qt::Key_Escape) {
        // Esc on a dropped-down list: its code is emptied and focused.
        l->lista->hidePopup();
        l->codigo->clear();
        TMessageUtil::PFoco(l->codigo);
        return true;
      }
    } else if (alvo == l->moldura) {
      if (tipo == QEvent::Show) {
        // Cleared at each opening, so a key from the last time does not decide how this closing is
        // treated.
        l->teclaLista = 0;
      } else if (tipo == QEvent::Hide) {
        // True when the list closed without Enter or Esc. After a mouse choice, for instance,
        // teclaLista is still 0, so the focus moves on to the next field. It is worked out now
        // because a new opening would reset the key before the timer runs.
        const bool segue = l->teclaLista != Qt::Key_Return && l->teclaLista != Qt::Key_Enter &&
                           l->teclaLista != Qt::Key_Escape;
        // Deferred so that the agency list is not emptied and refilled in the middle of its own
        // closing.
        QTimer::singleShot(0, this, [this, l, segue] {
          // Closing the agency list lifts its filter.
          if (l == &m_agencia && m_agenciaFiltrada) {
            // From here the list holds the agencies of all banks. The filter returns when the bank
            // code or its list loses the focus, as aplicaFiltroAgencia then finds the flag false
            // and loads again.
            m_agenciaFiltrada = false;
            m_filtroAgencia.clear();
            carregaAgencias();
          }
          if (segue && l->lista->hasFocus()) PMoveFoco(this, true);
        });
      }
    }
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}

// Reads the parameter again at each call, so a change made while the window is open takes effect
// when fields are shown or enabled or the report is printed. Label, edit and list are shown or
// hidden together.
void TCadConta::leParametros()
{
  m_integraContabil = TContaBancariaBO(conexao()).FIntegraContabil();
  for (QWidget* w : {static_cast<QWidget*>(m_contaRedu), static_cast<QWidget*>(m_lbContaRedu),
                     static_cast<QWidget*>(m_contabil.lista)})
    w->setVisible(contaContabilVisivel());
}

void TCadConta::carregaListas()
{
  // The rollback restores the former value and not simply false. carregaAgencias sets the flag
  // again inside this method, and on its return the flag is still true here.
  const QScopedValueRollback<bool> carregando(m_carregandoListas, true);
  TConexaoBanco* cn = conexao();
  // After a refill, the list is set back to the code in the edit. Otherwise it would stay on
  // whatever entry the filling left chosen, beside a code that says something else.
  const auto recarrega = [this](TLookup& l, const std::function<void()>& le) {
    l.lista->clear();
    le();
    l.lista->setKeyValue(chaveDoCodigo(l, l.codigo->text()));
  };
  recarrega(m_banco, [&] {
    cbLeLinhas(cn, QStringLiteral("SELECT CODBANCO, NOMEBANCO FROM BANCOS ORDER BY CODBANCO"), {}, [&](TConsulta& q) {
      m_banco.lista->adicionaItem(cbCampo(q, "NOMEBANCO") + QStringLiteral("  ") + cbCampo(q, "CODBANCO"),
                                  cbCampo(q, "CODBANCO"));
    });
  });
  recarrega(m_empresa, [&] {
    cbLeLinhas(cn, QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS ORDER BY CODEMPRESA"), {},
               [&](TConsulta& q) { m_empresa.lista->adicionaItem(cbCampo(q, "NOMEEMPRESA"), cbCampo(q, "CODEMPRESA")); });
  });
  recarrega(m_contabil, [&] {
    // CONTACT may hold several rows with one CONTAREDU. Grouping gives one entry per code, so a
    // key stands for a single item in the list.
    cbLeLinhas(cn,
               QStringLiteral("SELECT CONTAREDU, MIN(DESCRICAO) AS DESCRICAO, MIN(CONTAANAL) AS CONTAANAL FROM CONTACT "
                              "WHERE CONTAREDU IS NOT NULL GROUP BY CONTAREDU ORDER BY CONTAREDU"),
               {}, [&](TConsulta& q) {
                 m_contabil.lista->adicionaItem(cbCampo(q, "DESCRICAO") + QStringLiteral("  ") + cbCampo(q, "CONTAANAL") +
                                                  QStringLiteral("  ") + cbCampo(q, "CONTAREDU"),
                                                cbCampo(q, "CONTAREDU"));
               });
  });
  carregaAgencias();
}

// Loads either the agencies of all banks or those of m_filtroAgencia, as m_agenciaFiltrada says.
// Callers set both members before the call.
void TCadConta::carregaAgencias()
{
  const QScopedValueRollback<bool> carregando(m_carregandoListas, true);
  m_agencia.lista->clear();
  const auto adiciona = [this](TConsulta& q) {
    m_agencia.lista->adicionaItem(cbCampo(q, "NOMEAGEN") + QStringLiteral("  ") + cbCampo(q, "CODAGEN"),
                                  cbCampo(q, "CODAGEN"));
  };
  if (!m_agenciaFiltrada)
    cbLeLinhas(conexao(), QStringLiteral("SELECT CODAGEN, NOMEAGEN FROM AGENCIA ORDER BY CODBANCO, CODAGEN"), {}, adiciona);
  else
    cbLeLinhas(conexao(),
               QStringLiteral("SELECT CODAGEN, NOMEAGEN FROM AGENCIA WHERE CODBANCO = :pBanco ORDER BY CODAGEN"),
               {{QStringLiteral("pBanco"), m_filtroAgencia}}, adiciona);
  m_agencia.lista->setKeyValue(chaveDoCodigo(m_agencia, m_codAgen->text()));
}

// Does nothing when the same bank is already filtered, which spares a query on each loss of focus.
// The bank is compared in its padded form, so adding leading zeros does not count as a change.
void TCadConta::aplicaFiltroAgencia()
{
  const QString banco = chaveDoCodigo(m_banco, m_codBanco->text()).toString();
  if (m_agenciaFiltrada && banco == m_filtroAgencia) return;
  m_agenciaFiltrada = true;
  m_filtroAgencia = banco;
  carregaAgencias();
}

// Runs at each change of the text but acts only when the padded code differs from m_bancoMostrado.
// When FValidaChave writes the completed code back, the key is the same and the agency and account
// already typed survive. Emptying the bank counts as a change.
void TCadConta::PCodBancoChange()
{
  const QString banco = chaveDoCodigo(m_banco, m_codBanco->text()).toString();
  if (banco == m_bancoMostrado) return;
  m_bancoMostrado = banco;
  // Another bank: what belonged to the former one goes.
  m_codAgen->clear();
  m_conta->clear();
  m_limite->clear();
  m_contaRedu->clear();
  aplicaFiltroAgencia();
}

// Fills the three maps shared by the grid and the printed list. They are emptied first, so names
// of deleted rows do not linger.
void TCadConta::leNomesGrade()
{
  m_nomesBancos.clear();
  m_nomesAgencias.clear();
  m_descContabeis.clear();
  TConexaoBanco* cn = conexao();
  cbLeLinhas(cn, QStringLiteral("SELECT CODBANCO, NOMEBANCO FROM BANCOS"), {},
             [this](TConsulta& q) { m_nomesBancos.insert(cbCampo(q, "CODBANCO"), cbCampo(q, "NOMEBANCO")); });
  cbLeLinhas(cn, QStringLiteral("SELECT CODBANCO, CODAGEN, NOMEAGEN FROM AGENCIA"), {}, [this](TConsulta& q) {
    m_nomesAgencias.insert(cbChaveAgencia(cbCampo(q, "CODBANCO"), cbCampo(q, "CODAGEN")), cbCampo(q, "NOMEAGEN"));
  });
  cbLeLinhas(cn, QStringLiteral("SELECT CONTAREDU, DESCRICAO FROM CONTACT WHERE CONTAREDU IS NOT NULL"), {},
             [this](TConsulta& q) {
               const qint64 redu = q.FieldByName(QStringLiteral("CONTAREDU")).AsLargeInt();
               // The first description read for a code is kept when CONTACT repeats the code.
               if (!m_descContabeis.contains(redu)) m_descContabeis.insert(redu, cbCampo(q, "DESCRICAO"));
             });
}

// Rebuilds the grid's copy: first the fields with their masks, then the name columns, then the
// rows. Rows keep the table's order, so a record number of the table is also valid in the grid.
// With a table that has no fields, the copy stays closed.
void TCadConta::montaDadosGrade()
{
  const TDadosMemoria* origem = tabela()->dados();
  m_dadosGrade->fecha();
  for (const auto& c : origem->campos()) {
    m_dadosGrade->adicionaCampo(c.nome, c.tipo, c.tamanho);
    const QString mascara = origem->mascara(c.nome);
    if (!mascara.isEmpty()) m_dadosGrade->setMascara(c.nome, mascara);
  }
  if (origem->campos().isEmpty()) return;
  for (const char* extra : {"NOMEBANCO", "NOMEAGEN", "DESCRICAO"}) m_dadosGrade->adicionaCampo(QString::fromLatin1(extra));
  for (int i = 0; i < origem->RecordCount(); ++i) {
    QVariantMap linha;
    for (const auto& c : origem->campos()) linha.insert(c.nome, origem->valor(i, c.nome));
    const QString banco = origem->valor(i, QStringLiteral("CODBANCO")).toString().trimmed();
    const QString agencia = origem->valor(i, QStringLiteral("CODAGEN")).toString().trimmed();
    // A code absent from the map gives an empty name, and the row is still shown.
    linha.insert(QStringLiteral("NOMEBANCO"), m_nomesBancos.value(banco));
    linha.insert(QStringLiteral("NOMEAGEN"), m_nomesAgencias.value(cbChaveAgencia(banco, agencia)));
    const QVariant redu = origem->valor(i, QStringLiteral("CONTAREDU"));
    // A null ledger code is skipped, since its conversion would give 0 and look up the description
    // of account 0.
    if (!redu.isNull()) linha.insert(QStringLiteral("DESCRICAO"), m_descContabeis.value(redu.toLongLong()));
    m_dadosGrade->adiciona(linha);
  }
  if (tabela()->RecNo() >= 0) grade()->setRegistroAtual(tabela()->RecNo());
}

// Returns true when the operation is refused, after showing the message. The tests follow the
// dependency of the data: banks, then agencies, then accounts, and the first one missing gives the
// message. With a record selected, the agency test is passed over.
bool TCadConta::FTabelaVaziaRecusada(TOperacaoCadastro operacao)
{
  TContaBancariaBO bo(conexao());
  QString msg;
  if (!bo.FExisteBanco()) msg = msgcontabancaria::kSemBanco;
  else if (!RegistroSelecionado() && !bo.FExisteAgencia()) msg = msgcontabancaria::kSemAgencia;
  else if (!bo.FExisteConta()) msg = msgcontabancaria::kSemConta;
  (void)operacao;
  if (msg.isEmpty()) return false;
  TMessageUtil::FAlerta(msg);
  return true;
}

void TCadConta::PExecutaOpcao()
{
  // Taken before the base class runs, as the base call may change the selection.
  const bool navegando = RegistroSelecionado();
  carregaListas();
  TFrmCadastro::PExecutaOpcao();
  // The key of a browsed record is already known, so for A and E the key fields are not opened
  // below. For A the focus goes straight to the first value to edit.
  if (navegando && (Opcao() == u"A" || Opcao() == u"E")) {
    if (Opcao() == u"A" && m_limite->isEnabled()) TMessageUtil::PFoco(m_limite);
    return;
  }
  for (QWidget* w : {static_cast<QWidget*>(m_banco.lista), static_cast<QWidget*>(m_codAgen),
                     static_cast<QWidget*>(m_agencia.lista), static_cast<QWidget*>(m_conta)})
    w->setEnabled(true);
}

bool TCadConta::FValidaChave()
{
  if (!m_codBanco->isEnabled()) return true;
  QString codigo = m_codBanco->text();
  // Blank while its list has the focus: the bank is being chosen there.
  if (codigo.trimmed().isEmpty() && (m_banco.lista->hasFocus() || m_banco.lista->ListVisible())) return true;
  // FValidaBanco takes the code by reference and may complete it, so the text is written back to
  // the edit further down.
  const QString erro = TContaBancariaBO(conexao()).FValidaBanco(codigo);
  if (!erro.isEmpty()) {
    TMessageUtil::FAlerta(erro);
    m_codBanco->clear();
    TMessageUtil::PFoco(m_codBanco);
    return false;
  }
  m_codBanco->setText(codigo);
  m_banco.lista->setKeyValue(codigo);
  // While Ok has the focus, the checks run one after another for a save, and moving the focus
  // would take it away from the button. CodAgenExit2 does the same.
  if (!BtOk()->hasFocus()) TMessageUtil::PFoco(m_codAgen);
  return true;
}

// The agency is checked together with the bank in the form, so FValidaChave has to have passed
// before this result means anything.
bool TCadConta::CodAgenExit2()
{
  if (!m_codAgen->isEnabled()) return true;
  QString agencia = m_codAgen->text();
  if (agencia.trimmed().isEmpty() && (m_agencia.lista->hasFocus() || m_agencia.lista->ListVisible())) return true;
  const QString erro = TContaBancariaBO(conexao()).FValidaAgencia(m_codBanco->text(), agencia);
  if (!erro.isEmpty()) {
    TMessageUtil::FAlerta(erro);
    m_codAgen->clear();
    TMessageUtil::PFoco(m_codAgen);
    return false;
  }
  m_codAgen->setText(agencia);
  if (!BtOk()->hasFocus()) TMessageUtil::PFoco(m_conta);
  return true;
}

// Closes the key and starts the operation. False does not only mean an error: it is also returned
// after a row is opened for A or passed to PExclui for E, which ends the current step. With A, the
// next Ok finds m_limite enabled and goes through.
bool TCadConta::ContaExit2()
{
  if (!m_conta->isEnabled()) return true;
  const QString conta = m_conta->text().trimmed();
  if (conta.isEmpty()) {
    TMessageUtil::FAlerta(msgcontabancaria::kContaBranco);
    m_conta->clear();
    TMessageUtil::PFoco(m_conta);
    return false;
  }
  tabela()->Refresh();
  // Besides telling whether the account exists, Locate makes its row current, and PMostraDados and
  // the key reading in FMotivoEmUso rely on that row.
  const bool achou = tabela()->Locate(QVariantList{m_codBanco->text(), m_codAgen->text(), conta});
  const bool inclusao = Opcao() == u"I";
  if (achou == inclusao) {
    TMessageUtil::FAlerta(inclusao ? msgcontabancaria::kContaJaCadastrada : msgcontabancaria::kContaNaoCadastrada);
    m_codBanco->clear();
    m_codAgen->clear();
    m_conta->clear();
    TMessageUtil::PFoco(m_codBanco);
    return false;
  }
  if (inclusao) return true;
  // The row is already open for editing. Showing it again would overwrite the values typed since.
  if (Opcao() == u"A" && m_limite->isEnabled()) return true;
  PMostraDados();
  if (Opcao() == u"A") {
    // Everything is closed first and only the editable values are opened again, so the key of an
    // existing account cannot be changed.
    PCamposNaoEnabled();
    for (QWidget* w : {static_cast<QWidget*>(m_limite), static_cast<QWidget*>(m_codEmpresa),
                       static_cast<QWidget*>(m_empresa.lista), static_cast<QWidget*>(m_envia)})
      w->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(m_contaRedu), static_cast<QWidget*>(m_contabil.lista),
                       static_cast<QWidget*>(m_lbContaRedu)})
      w->setEnabled(contaContabilVisivel());
    TMessageUtil::PFoco(m_limite);
    BtOk()->setEnabled(true);
    return false;
  }
  if (Opcao() == u"E") {
    PExclui(false);
    return false;
  }
  if (Opcao() == u"C") {
    PCamposNaoEnabled();
    BtAnterior()->show();
    BtProximo()->show();
    BtAnterior()->setEnabled(true);
    BtProximo()->setEnabled(true);
    PTestaPermissao();
    BtOk()->setEnabled(false);
    TMessageUtil::PFoco(BtProximo());
    // Marks the record as chosen, so that a following A or E in PExecutaOpcao works on it without
    // asking for the key again.
    setRegistroSelecionado(true);
  }
  return true;
}

// The branch is optional: a blank code passes without a query.
bool TCadConta::CodEmpresaExit2()
{
  if (!m_codEmpresa->isEnabled() || m_codEmpresa->text().trimmed().isEmpty()) return true;
  QString codigo = m_codEmpresa->text();
  const QString erro = TContaBancariaBO(conexao()).FValidaEmpresa(codigo);
  if (!erro.isEmpty()) {
    TMessageUtil::FAlerta(erro);
    m_codEmpresa->clear();
    TMessageUtil::PFoco(m_codEmpresa);
    return false;
  }
  m_codEmpresa->setText(codigo);
  return true;
}

// The last argument of FValidaContaRedu is true only when m_integraContabil is 0 and the focus is
// outside the list. A hidden or disabled ledger account is not checked at all.
bool TCadConta::ContaReduExit2()
{
  if (!m_contaRedu->isEnabled() || !contaContabilVisivel()) return true;
  // Blank while its list has the focus: the account is being chosen there.
  const bool naLista = m_contabil.lista->hasFocus() || m_contabil.lista->ListVisible();
  const QString erro =
    TContaBancariaBO(conexao()).FValidaContaRedu(m_contaRedu->text(), m_integraContabil == 0 && !naLista);
  if (erro.isEmpty()) {
    if (!m_contaRedu->text().trimmed().isEmpty() && !BtOk()->hasFocus()) TMessageUtil::PFoco(BtOk());
    return true;
  }
  TMessageUtil::FAlerta(erro);
  m_contaRedu->clear();
  TMessageUtil::PFoco(m_contaRedu);
  return false;
}

bool TCadConta::FValidaTudo()
{
  // The chain stops at the first failure, so one message is shown. On A, ContaExit2 returns false
  // the first time because it has only just loaded the row, and nothing is saved then.
  if (!FValidaChave() || !CodAgenExit2() || !ContaExit2() || !CodEmpresaExit2() || !ContaReduExit2()) return false;
  if (Opcao() != u"A") return true;
  TContaBancariaBO bo(conexao());
  // The branch is compared with the row read back from the database, as the form already holds the
  // new one. No row, no stored branch or an equal branch lets the save go on without questions.
  const auto gravada = bo.FBusca(m_codBanco->text(), m_codAgen->text(), m_conta->text().trimmed());
  if (!gravada || gravada->codEmpresa.isEmpty() ||
      TContaBancariaBO::FEmpresaGravada(m_codEmpresa->text()) == gravada->codEmpresa)
    return true;
  QString erro;
  // A true result refuses the change of branch, with the returned text or, when that is empty, the
  // standard message. Otherwise the user still has to confirm it.
  if (bo.VerificaCarteiraDigital(*gravada, &erro)) {
    TMessageUtil::FAlerta(erro.isEmpty() ? msgcontabancaria::kCarteiraDigitalVinculada : erro);
    return false;
  }
  return TMessageUtil::FConfirmacao(msgcontabancaria::kConfirmaTrocaEmpresa);
}

void TCadConta::PCamposLimpa()
{
  TFrmCadastro::PCamposLimpa();
  // Set after the base class clears the form, so a new account starts with the box checked.
  m_envia->setChecked(true);
}

void TCadConta::PCamposEnabled()
{
  TFrmCadastro::PCamposEnabled();
  // The base class call comes first, since the ledger account has to be closed again after a
  // general enabling whenever it is hidden.
  leParametros();
  if (!contaContabilVisivel()) {
    m_contaRedu->setEnabled(false);
    m_contabil.lista->setEnabled(false);
  }
}

void TCadConta::PCamposVisiveis()
{
  TFrmCadastro::PCamposVisiveis();
  // The ledger account comes back only under its condition.
  leParametros();
}

// The key comes from the table's current row and not from the edits, so it names the record that
// is about to go even if the form shows other text.
QString TCadConta::FMotivoEmUso()
{
  return TContaBancariaBO(tabela()->conexao())
    .FMotivoNaoExcluir(tabela()->texto(QStringLiteral("CODBANCO")), tabela()->texto(QStringLiteral("CODAGEN")),
                       tabela()->texto(QStringLiteral("CONTA")));
}

QString TCadConta::FChaveIntegracao()
{
  return TContaBancariaBO::FChaveIntegracao(tabela()->texto(QStringLiteral("CODBANCO")),
                                            tabela()->texto(QStringLiteral("CODAGEN")),
                                            tabela()->texto(QStringLiteral("CONTA")));
}

void TCadConta::PGeraImpressao()
{
  leParametros();
  const bool contabil = contaContabilVisivel();
  TPrintFast* motor = motorLista();
  THeaderData& h = motor->HeaderData;
  h.Title1 = config().tituloLista;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  // Header, page width and printed columns all follow the same contabil value, read once, so they
  // cannot disagree within a report.
  h.ColHeader1 = contabil ? kCbCabecalhoComContabil : kCbCabecalhoSemContabil;
  motor->PageWidth = contabil ? 143 : 98;
  // When the setup returns false the method ends here, before any query is run.
  if (!FConfiguraImpressao(motor, config().nomeJanela)) return;
  leNomesGrade();
  // Every account in key order, as the database holds it now.
  TConsulta q(tabela()->conexao());
  // There is no catch around this query: a failed read raises its exception instead of passing for
  // a short list, as it would in cbLeLinhas.
  q.setSQL(QStringLiteral("SELECT CODBANCO, CODAGEN, CONTA, LIMITE_ESP, CONTAREDU FROM CONTAS "
                          "ORDER BY CODBANCO, CODAGEN, CONTA"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const QString banco = cbCampo(q, "CODBANCO");
    const QString agencia = cbCampo(q, "CODAGEN");
    motor->PrintText({}, banco, 0, false);
    motor->PrintText({}, m_nomesBancos.value(banco), 5, false);
    motor->PrintText({}, agencia, 27, false);
    motor->PrintText({}, m_nomesAgencias.value(cbChaveAgencia(banco, agencia)), 33, false);
    motor->PrintText({}, cbCampo(q, "CONTA"), 55, false);
    // The last argument is true on the final column of a row. That is the limit when the ledger
    // columns are left out, and the description otherwise.
    motor->PrintText({}, motor->FormatNumber(QStringLiteral("###,##0.00"), q.FieldByName(QStringLiteral("LIMITE_ESP")).AsFloat()),
                     72, !contabil);
    if (!contabil) continue;
    const QString redu = cbCampo(q, "CONTAREDU");
    QString descricao;
    if (!redu.isEmpty()) descricao = FEhInteiro(redu) ? m_descContabeis.value(redu.toLongLong()) : QStringLiteral("???");
    motor->PrintText({}, redu, 85, false);
    motor->PrintText({}, descricao, 93, true);
  }
  motor->NewPage();
  motor->EndDoc();
}
