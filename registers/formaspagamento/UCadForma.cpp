/*
 * Runs the register of payment methods, table FORPGTO, on top of the generic register form
 * TFrmCadastro. The constructor hands the base a configuration, builds the fields and registers
 * them with their checks and their read and write functions; the base then calls back through the
 * overridden methods. A method draws on either the cash box or the bank, and that origin decides
 * which of two groups of fields is enabled, filled, checked and stored. Each code in those groups
 * is paired with a drop-down list through a TFpLookup, and signals plus eventFilter keep the pair
 * in step and steer the focus. The pairs must be assigned before they are wired, and wired before
 * the lists are loaded.
 */
#include "registers/formaspagamento/UCadForma.h"
#include "registers/master/UTabelaCadastro.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// FMotivoEmUso hands this text back as the reason for refusing a deletion; an empty text there
// means no use was found.
const QString kFpEmUso = QStringLiteral("Esta Forma de Pagamento está sendo utilizada,\rnão é possível excluí-la!");

// The description of a bank-entry type, for the printed list; empty when the
// type or the table is not there.
QString fpDescricaoTipoLan(const QString& codigo)
{
  // A blank code or a database without TIPOLAN is answered before any query is opened, so the
  // printed list can call this for whatever a row holds.
  TConexaoBanco* cn = TConexoesPrograma::get()->DbOrvalis();
  if (codigo.trimmed().isEmpty() || !TFuncoesBD::FExisteTabela(cn, QStringLiteral("TIPOLAN"))) return {};
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT DESCRICAO FROM TIPOLAN WHERE CODIGO = :CODIGO"));
  q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo.trimmed());
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

} // namespace

// Called in the constructor's initialiser list, before the base class exists, so it must work from
// literals alone and touch no member or widget.
TConfigCadastro TCadForma::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadForma");
  c.legenda = QStringLiteral("Cadastro de Formas de Pagamento");
  c.tabela = QStringLiteral("FORPGTO");
  c.camposChave = {QStringLiteral("CODFORMA")};
  c.ordemPesquisa = {QStringLiteral("DESCFORMA")};
  // The width of two returns in the two-character limit of the code field and in the padding done
  // by FProximoCodigo; the three have to change together.
  c.larguraChave = 2;
  c.chaveNumerica = true;
  // FProximoCodigo falls back to this same first code when it finds no numeric one.
  c.primeiroCodigo = QStringLiteral("01");
  c.tabelaIntegracao = QStringLiteral("ForPgto");
  c.chaveVideo = QStringLiteral("CDFORPAG");
  c.msgTabelaVazia = QStringLiteral("Não existe nenhuma forma de pagamento cadastrada.");
  c.msgChaveBranco = QStringLiteral("Código não pode ficar em branco.");
  c.msgChaveInvalida = QStringLiteral("Código inválido.");
  c.msgChaveNaoCadastrada = QStringLiteral("Código não cadastrado.");
  c.msgChaveJaCadastrada = QStringLiteral("Código já Cadastrado.");
  c.msgDescricaoBranco = QStringLiteral("Descrição não pode ficar em branco.");
  c.msgConfirmaExclusao = QStringLiteral("Confirma exclusão desta forma de pagamento?");
  c.consultaHabilitaOk = true;
  c.voltarLimpaCampos = true;
  c.nomeGrade = QStringLiteral("GridForPgto");
  c.colunasGrade = {{QStringLiteral("DESCFORMA"), QStringLiteral("Descrição"), 200},
                    {QStringLiteral("CODFORMA"), QStringLiteral("Código"), 60}};
  c.nomeMotorLista = QStringLiteral("PFCadForma");
  c.tituloLista = QStringLiteral("Relatorio Formas de Pagamento");
  // Each entry is a heading and its print column. PGeraImpressao places the values by numbers of
  // its own (2, 7, 42, 56 and 78), so moving a heading here means moving its value there.
  c.cabecalhoLista =
    QStringLiteral("Codigo,000;Descricao,007;Orig./Dest.,038;Tipo Lan. Pagar,056;Tipo Lan. Receber,078");
  c.larguraLista = 99;
  return c;
}

// Order matters here: widgets first, then the four lookup pairs, the fields registered with the
// base, the signals, the list contents, the table filter and last PInicializa.
TCadForma::TCadForma(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  auto* grade = new QGridLayout(painelCampos());
  auto* codigo = new QLineEdit(painelCampos());
  codigo->setObjectName(QStringLiteral("CodForma"));
  codigo->setMaxLength(2);
  auto* descricao = new QLineEdit(painelCampos());
  descricao->setObjectName(QStringLiteral("DescForma"));
  descricao->setMaxLength(25);
  grade->addWidget(new QLabel(QStringLiteral("Código"), painelCampos()), 0, 0);
  grade->addWidget(codigo, 0, 1);
  grade->addWidget(new QLabel(QStringLiteral("Descrição"), painelCampos()), 1, 0);
  grade->addWidget(descricao, 1, 1);

  m_origDest = new QComboBox(painelCampos());
  m_origDest->setObjectName(QStringLiteral("OrigDest"));
  // Caixa has to stay at position 0: PHabilitaOrigem, PCamposLimpa and the functions that read and
  // write ORIGDEST go by position and not by the item data.
  m_origDest->addItem(QStringLiteral("Caixa"), QStringLiteral("C"));
  m_origDest->addItem(QStringLiteral("Banco"), QStringLiteral("B"));
  grade->addWidget(new QLabel(QStringLiteral("Origem/Destino Recurso Pagamento/Recebimento"), painelCampos()), 2, 0);
  grade->addWidget(m_origDest, 2, 1);

  m_grupoTipoLan = new QGroupBox(QStringLiteral("Tipo de Lançamento Bancário"), painelCampos());
  m_grupoTipoLan->setObjectName(QStringLiteral("GrupoTipoLan"));
  auto* gl = new QGridLayout(m_grupoTipoLan);
  // Created in tab order: each code, then its list.
  const auto novaLista = [](QWidget* pai, const char* nome) {
    auto* b = new TComboLookup(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumContentsLength(24);
    return b;
  };
  m_tipoLanPag = new QLineEdit(m_grupoTipoLan);
  m_tipoLanPag->setObjectName(QStringLiteral("TipoLanPag"));
  // Three characters is also the width to which chaveDoCodigo and TipoLanExit2 pad a type with
  // zeros.
  m_tipoLanPag->setMaxLength(3);
  auto* mostraTipoLanPag = novaLista(m_grupoTipoLan, "MostraTipoLanPag");
  m_tipoLanRec = new QLineEdit(m_grupoTipoLan);
  m_tipoLanRec->setObjectName(QStringLiteral("TipoLanRec"));
  m_tipoLanRec->setMaxLength(3);
  auto* mostraTipoLanRec = novaLista(m_grupoTipoLan, "MostraTipoLanRec");
  gl->addWidget(new QLabel(QStringLiteral("Pagar"), m_grupoTipoLan), 0, 0);
  gl->addWidget(m_tipoLanPag, 0, 1);
  gl->addWidget(mostraTipoLanPag, 0, 2);
  gl->addWidget(new QLabel(QStringLiteral("Receber"), m_grupoTipoLan), 1, 0);
  gl->addWidget(m_tipoLanRec, 1, 1);
  gl->addWidget(mostraTipoLanRec, 1, 2);
  gl->setColumnStretch(2, 1);
  grade->addWidget(m_grupoTipoLan, 3, 0, 1, 2);

  m_grupoCaixa = new QGroupBox(QStringLiteral("Contas Padrão no Caixa"), painelCampos());
  m_grupoCaixa->setObjectName(QStringLiteral("GrupoCaixa"));
  auto* gc = new QGridLayout(m_grupoCaixa);
  // The names run against the reading order: ContaCxa2 is the paying account (CONTACXAPAG) and
  // ContaCxa the receiving one (CONTACXAREC). The paying one is created first because it comes
  // first in the tab order.
  m_contaCxa2 = new QLineEdit(m_grupoCaixa);
  m_contaCxa2->setObjectName(QStringLiteral("ContaCxa2"));
  // The mask keeps its dots in text() even when nothing is typed, so the field's content has to be
  // read through FContaSemPontos.
  m_contaCxa2->setInputMask(QStringLiteral("99.99.999"));
  auto* mostraCx2 = novaLista(m_grupoCaixa, "MostraCx2");
  m_contaCxa = new QLineEdit(m_grupoCaixa);
  m_contaCxa->setObjectName(QStringLiteral("ContaCxa"));
  m_contaCxa->setInputMask(QStringLiteral("99.99.999"));
  auto* mostraCx = novaLista(m_grupoCaixa, "MostraCx");
  gc->addWidget(new QLabel(QStringLiteral("Pagar"), m_grupoCaixa), 0, 0);
  gc->addWidget(m_contaCxa2, 0, 1);
  gc->addWidget(mostraCx2, 0, 2);
  gc->addWidget(new QLabel(QStringLiteral("Receber"), m_grupoCaixa), 1, 0);
  gc->addWidget(m_contaCxa, 1, 1);
  gc->addWidget(mostraCx, 1, 2);
  gc->setColumnStretch(2, 1);
  // The flag marks a cash-account pair. It decides how the code is read, whether moving along the
  // list copies the entry, and what Esc does. The remaining members of the pair are filled by
  // montaLookup.
  m_lanPag = {m_tipoLanPag, mostraTipoLanPag, false};
  m_lanRec = {m_tipoLanRec, mostraTipoLanRec, false};
  m_cx = {m_contaCxa, mostraCx, true};
  m_cx2 = {m_contaCxa2, mostraCx2, true};
  grade->addWidget(m_grupoCaixa, 4, 0, 1, 2);

  m_tipoPagto = new QComboBox(painelCampos());
  m_tipoPagto->setObjectName(QStringLiteral("TipoPagto"));
  m_tipoPagto->addItems({QStringLiteral("Todos"), QStringLiteral("Dinheiro"), QStringLiteral("Cartão/Convênio"),
                         QStringLiteral("Financiamento"), QStringLiteral("Cheque"), QStringLiteral("Contas a Receber"),
                         QStringLiteral("Depósito Bancário")});
  grade->addWidget(new QLabel(QStringLiteral("Tipo de Pagamento"), painelCampos()), 5, 0);
  grade->addWidget(m_tipoPagto, 5, 1);

  setCampoChave(codigo);
  setCampoDescricao(descricao, QStringLiteral("DESCFORMA"));
  QComboBox* origem = m_origDest;
  // The column holds the letter, the combo a position. A stored value other than "C", an empty one
  // included, shows as Banco.
  adicionaCampo({QStringLiteral("ORIGDEST"), m_origDest, true, true, {},
                 [origem] { return QVariant(origem->currentIndex() == 0 ? QStringLiteral("C") : QStringLiteral("B")); },
                 [origem](const QVariant& v) { origem->setCurrentIndex(v.toString() == u"C" ? 0 : 1); }});
  adicionaCampo({QStringLiteral("TIPOLANPAG"), m_tipoLanPag, true, true, [this] {
                   return TipoLanExit2(m_tipoLanPag,
                                       QStringLiteral("Tipo de lançamento bancário do pagar não pode ficar em branco."),
                                       QStringLiteral("Código do tipo de lançamento bancário do pagar não cadastrado."));
                 }});
  // The list is registered without a column, since the code beside it carries the value. Its check
  // is that of the code field, so leaving the pair from either widget applies the same rule.
  adicionaCampo({QString(), mostraTipoLanPag, true, true, [this] {
                   return TipoLanExit2(m_tipoLanPag,
                                       QStringLiteral("Tipo de lançamento bancário do pagar não pode ficar em branco."),
                                       QStringLiteral("Código do tipo de lançamento bancário do pagar não cadastrado."));
                 }});
  adicionaCampo({QStringLiteral("TIPOLANREC"), m_tipoLanRec, true, true, [this] {
                   return TipoLanExit2(m_tipoLanRec,
                                       QStringLiteral("Tipo de lançamento bancário do receber não pode ficar em branco."),
                                       QStringLiteral("Código do tipo de lançamento bancário do receber não cadastrado."));
                 }});
  adicionaCampo({QString(), mostraTipoLanRec, true, true, [this] {
                   return TipoLanExit2(m_tipoLanRec,
                                       QStringLiteral("Tipo de lançamento bancário do receber não pode ficar em branco."),
                                       QStringLiteral("Código do tipo de lançamento bancário do receber não cadastrado."));
                 }});
  QLineEdit* pag = m_contaCxa2;
  QLineEdit* rec = m_contaCxa;
  // The account is stored without its dots: 12.34.567 on the screen goes to the database as
  // 1234567, and setText spreads the digits over the mask again on the way back. The "D" restricts
  // the check to the accounts of the paying side.
  adicionaCampo({QStringLiteral("CONTACXAPAG"), m_contaCxa2, true, true,
                 [this] {
                   return ContaCxaExit2(m_contaCxa2, QStringLiteral("D"),
                                        QStringLiteral("Conta Caixa do pagar não pode ficar em branco."));
                 },
                 [pag] { return QVariant(FContaSemPontos(pag)); }, [pag](const QVariant& v) { pag->setText(v.toString()); }});
  adicionaCampo({QString(), mostraCx2, true, true, [this] {
                   return ContaCxaExit2(m_contaCxa2, QStringLiteral("D"),
                                        QStringLiteral("Conta Caixa do pagar não pode ficar em branco."));
                 }});
  // The receiving side is checked against the "C" accounts, matching the filter with which
  // carregaListas fills its list.
  adicionaCampo({QStringLiteral("CONTACXAREC"), m_contaCxa, true, true,
                 [this] {
                   return ContaCxaExit2(m_contaCxa, QStringLiteral("C"),
                                        QStringLiteral("Conta Caixa do receber não pode ficar em branco."));
                 },
                 [rec] { return QVariant(FContaSemPontos(rec)); }, [rec](const QVariant& v) { rec->setText(v.toString()); }});
  adicionaCampo({QString(), mostraCx, true, true, [this] {
                   return ContaCxaExit2(m_contaCxa, QStringLiteral("C"),
                                        QStringLiteral("Conta Caixa do receber não pode ficar em branco."));
                 }});
  QComboBox* tipo = m_tipoPagto;
  adicionaCampo({QStringLiteral("TIPOPAGTO"), m_tipoPagto, true, true, {},
                 [tipo] { return QVariant(qMax(0, tipo->currentIndex())); },
                 [tipo](const QVariant& v) {
                   const int i = v.toInt();
                   tipo->setCurrentIndex(i >= 0 && i < tipo->count() ? i : 0);
                 }});

  connect(m_origDest, &QComboBox::currentIndexChanged, this, [this] {
    if ((Opcao() == u"I" || Opcao() == u"A") && m_origDest->isEnabled()) PHabilitaOrigem();
  });

  // montaLookup keeps the addresses of these members, so the pairs must already hold their
  // widgets. Loading comes afterwards, with m_carregandoListas shielding the codes from the
  // signals it sets off.
  for (TFpLookup* l : {&m_lanPag, &m_lanRec, &m_cx, &m_cx2}) montaLookup(*l);
  carregaListas();

  // The search has no Voltar: it is left with Esc, or by choosing a row.
  connect(BtPesq(), &QPushButton::clicked, this, [this] {
    if (this->grade()->isVisible()) BtVoltar()->hide();
  });

  // The system's own method "VC" stays out of the register.
  tabela()->setFiltro(QStringLiteral("CODFORMA <> 'VC'"));
  PInicializa();
}

TCadForma::~TCadForma() = default;

// Gives the bare digits of a masked account: "12.34.567" becomes "1234567". An untouched field,
// whose text is "..", becomes empty, which is what the blank tests elsewhere rely on.
QString TCadForma::FContaSemPontos(const QLineEdit* edit)
{
  QString t = edit->text();
  t.remove(u'.');
  return t.trimmed();
}

// Makes the origin's group usable and empties the other one, so that a code typed before the
// origin was switched does not linger on the screen. FValoresCampos repeats the rule for the
// values to be stored.
void TCadForma::PHabilitaOrigem()
{
  const bool caixa = m_origDest->currentIndex() == 0;
  m_grupoCaixa->setEnabled(caixa);
  m_contaCxa->setEnabled(caixa);
  m_contaCxa2->setEnabled(caixa);
  m_grupoTipoLan->setEnabled(!caixa);
  m_tipoLanPag->setEnabled(!caixa);
  m_tipoLanRec->setEnabled(!caixa);
  for (TFpLookup* l : {&m_lanPag, &m_lanRec}) l->lista->setEnabled(!caixa);
  for (TFpLookup* l : {&m_cx, &m_cx2}) l->lista->setEnabled(caixa);
  for (TFpLookup* l : caixa ? QList<TFpLookup*>{&m_lanPag, &m_lanRec} : QList<TFpLookup*>{&m_cx, &m_cx2}) {
    l->codigo->clear();
    l->codigo->deselect();
    // Clearing the code normally resets the list through textChanged, but that handler stands back
    // while the list has the focus or is open, so the list is reset here as well.
    l->lista->setKeyValue(QVariant());
  }
}

// Ties a code field to its list in both directions. The lambdas hold on to the address of the
// pair, so it must be one of the form's own members and not a temporary.
void TCadForma::montaLookup(TFpLookup& l)
{
  TFpLookup* p = &l;
  // Typing a code moves its list.
  connect(l.codigo, &QLineEdit::textChanged, this, [this, p] {
    // While the list has the focus or is open the change comes from the list itself; moving it
    // again from here would disturb the user's choice.
    if (!p->lista->hasFocus() && !p->lista->ListVisible()) p->lista->setKeyValue(chaveDoCodigo(*p));
  });
  // (Not while the list is being filled: a list's first entry comes in chosen.)
  const auto copia = [this, p] {
    if (!m_carregandoListas && p->lista->currentIndex() >= 0) p->codigo->setText(p->lista->KeyValue().toString());
  };
  // A click on a list copies its entry; moving along a bank-entry-type list
  // while it has the focus copies the type under the cursor as well.
  connect(l.lista, qOverload<int>(&QComboBox::activated), this, copia);
  if (!l.contaCaixa)
    connect(l.lista, &QComboBox::currentIndexChanged, this, [p, copia] {
      // This signal also fires for changes made by code, such as setKeyValue; the test on focus
      // and open state keeps those from overwriting the typed code.
      if (p->lista->hasFocus() || p->lista->ListVisible()) copia();
    });
  l.vista = l.lista->view();  // creates the list's frame now; its events reach eventFilter
  // The frame around the view is what is shown and hidden as the list opens and closes, and
  // eventFilter uses those two events to follow it.
  l.moldura = l.vista->parentWidget();
}

// Finds the pair to which a list, its view or its frame belongs, and null for other objects. Until
// montaLookup has run a pair may lack its widgets, so null is ruled out before comparing;
// otherwise a null object would match an unset member.
TCadForma::TFpLookup* TCadForma::lookupDaLista(const QObject* objeto)
{
  for (TFpLookup* l : {&m_lanPag, &m_lanRec, &m_cx, &m_cx2})
    if (l->lista && objeto &&
        (objeto == l->lista || objeto == l->vista || objeto == l->moldura))
      return l;
  return nullptr;
}

// Turns the typed code into the key by which the list is searched; a null value means the field is
// empty, which eventFilter also uses as its test.
QVariant TCadForma::chaveDoCodigo(const TFpLookup& l) const
{
  const QString t = l.contaCaixa ? FContaSemPontos(l.codigo) : l.codigo->text().trimmed();
  if (t.isEmpty()) return {};
  // An entry that exists as typed wins. Otherwise a whole number is padded to three digits, so
  // typing 7 selects 007 at once, before TipoLanExit2 rewrites the field.
  if (!l.contaCaixa && l.lista->findData(t) < 0 && FEhInteiro(t)) return FZeroEsquerda(t, 3);
  return t;
}

void TCadForma::carregaListas()
{
  // Clearing and refilling a combo changes its current index and emits signals; the flag keeps
  // those from being copied into the code fields. The rollback object restores it on every way
  // out, an exception included.
  const QScopedValueRollback<bool> carregando(m_carregandoListas, true);
  TConexaoBanco* cn = tabela()->conexao();
  const auto carrega = [this](TFpLookup& l, TConexaoBanco* c, const QString& sql, const QString& filtro,
                              const char* campoTexto, const char* campoChave) {
    l.lista->clear();
    try {
      TConsulta q(c);
      q.setSQL(sql);
      q.ParamByName(QStringLiteral("FILTRO")).setAsString(filtro);
      q.Open();
      for (; !q.Eof(); q.Next()) {
        // Keys are trimmed because fixed-width columns come back padded with blanks, and a padded
        // key would not match the trimmed text of the code field.
        const QString chave = q.FieldByName(QString::fromLatin1(campoChave)).AsString().trimmed();
        l.lista->adicionaItem(q.FieldByName(QString::fromLatin1(campoTexto)).AsString().trimmed() +
                                QStringLiteral("  ") + chave,
                              chave);
      }
    } catch (...) {
      // The codes are still checked one by one.
    }
    // Runs after a failed query too, and brings the list back to the code already in the field,
    // since refilling has lost its position.
    l.lista->setKeyValue(chaveDoCodigo(l));
  };
  const bool temTipoLan = TFuncoesBD::FExisteTabela(cn, QStringLiteral("TIPOLAN"));
  const QString sqlTipo =
    QStringLiteral("SELECT CODIGO, DESCRICAO FROM TIPOLAN WHERE TIPO = :FILTRO ORDER BY CODIGO");
  // Without TIPOLAN the two bank lists are left as they are. PCONTAS has no such test: a failing
  // query there ends in the catch and leaves that list with what was read so far.
  if (temTipoLan) {
    carrega(m_lanPag, cn, sqlTipo, QStringLiteral("D"), "DESCRICAO", "CODIGO");
    carrega(m_lanRec, cn, sqlTipo, QStringLiteral("C"), "DESCRICAO", "CODIGO");
  }
  const QString sqlCaixa =
    QStringLiteral("SELECT CONTACX, DESCRICAO FROM PCONTAS WHERE DC = :FILTRO ORDER BY DESCRICAO");
  carrega(m_cx, cn, sqlCaixa, QStringLiteral("C"), "DESCRICAO", "CONTACX");
  carrega(m_cx2, cn, sqlCaixa, QStringLiteral("D"), "DESCRICAO", "CONTACX");
}

// While one of the four lists has the focus the answer is false and the base is not asked;
// elsewhere the base decides.
bool TCadForma::FTeclaAcima()
{
  for (const TFpLookup* l : {&m_lanPag, &m_lanRec, &m_cx, &m_cx2})
    if (focusWidget() == l->lista) return false;
  return TFrmCadastro::FTeclaAcima();
}

void TCadForma::PExecutaOpcao()
{
  if (Opcao() == u"I" || Opcao() == u"A") carregaListas();
  TFrmCadastro::PExecutaOpcao();
}

// Handles three objects per pair: the list (entering it), its view (keys while it is open) and the
// frame (opening and closing). Other objects go straight to the base, as do the events treated
// here, except Esc on a cash-account list, which is consumed.
bool TCadForma::eventFilter(QObject* alvo, QEvent* evento)
{
  TFpLookup* l = lookupDaLista(alvo);
  if (!l) return TFrmCadastro::eventFilter(alvo, evento);
  const QEvent::Type tipo = evento->type();
  if (alvo == l->lista) {
    // Focus returning because a popup closed is left out; otherwise closing the list with the code
    // still empty could open it again at once.
    if (tipo == QEvent::FocusIn && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason &&
        FUltimaTeclaEnter() && chaveDoCodigo(*l).isNull()) {
      // Entered with Enter while its code is empty: the list drops down on its first entry.
      QTimer::singleShot(0, l->lista, [this, l] {
        // The popup waits for the event loop so that the focus change can finish. By then the
        // focus may have moved on or a code may have arrived, so the conditions are tested again.
        if (!l->lista->hasFocus() || !l->lista->isEnabled() || !chaveDoCodigo(*l).isNull()) return;
        l->lista->showPopup();
        // This marks the first row in the open view without selecting it in the combo, so the code
        // stays empty until the user picks an entry.
        if (l->lista->count() > 0) l->lista->view()->setCurrentIndex(l->lista->model()->index(0, 0));
      });
    }
  } else if (alvo == l->vista && (tipo == QEvent::KeyPress || tipo == QEvent::ShortcutOverride)) {
    // (The list takes Enter on the shortcut override, before any key press.)
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Remembers the key that is about to close the list, for the frame's Hide event further down.
    // Both event types are watched because the list may close before a key press arrives.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape) l->teclaLista = tecla;
    if (tipo == QEvent::KeyPress && tecla == Qt::Key_Escape && l->contaCaixa) {
      // Esc on a cash-account list empties the account and moves on.
      l->lista->hidePopup();
      // From the receiving account the focus goes to the OK button, from the paying one to the
      // receiving account. The Esc noted above keeps the Hide event from moving the focus a second
      // time.
      l->codigo->clear();
      TMessageUtil::PFoco(l == &m_cx ? static_cast<QWidget*>(BtOk()) : static_cast<QWidget*>(m_contaCxa));
      return true;
    }
  } else if (alvo == l->moldura) {
    if (tipo == QEvent::Show) {
      // Each opening starts without a closing key, so an Enter or Esc from the previous time does
      // not count.
      l->teclaLista = 0;
    } else if (tipo == QEvent::Hide) {
      const bool segue =
        l->teclaLista != Qt::Key_Return && l->teclaLista != Qt::Key_Enter && l->teclaLista != Qt::Key_Escape;
      // Closing a list moves on, unless Enter or Esc closed it.
      if (segue)
        QTimer::singleShot(0, this, [this, l] {
          // Deferred until the closing is over. If the list closed because the user went to
          // another widget, it no longer has the focus and the move is dropped.
          if (l->lista->hasFocus()) PMoveFoco(this, true);
        });
    }
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}

// The base goes first so that the origin has the last word on which of the two groups is enabled.
void TCadForma::PCamposEnabled()
{
  TFrmCadastro::PCamposEnabled();
  PHabilitaOrigem();
}

void TCadForma::PCamposLimpa()
{
  TFrmCadastro::PCamposLimpa();
  m_origDest->setCurrentIndex(0);
  m_tipoPagto->setCurrentIndex(0);
  m_tipoLanPag->clear();
  m_tipoLanRec->clear();
}

QVariantMap TCadForma::FValoresCampos()
{
  QVariantMap v = TFrmCadastro::FValoresCampos();
  // Only the side of the origin is kept, whatever the other side's fields hold.
  if (v.value(QStringLiteral("ORIGDEST")).toString() == u"C") {
    // The columns stay in the map with an empty text instead of being removed. A method changed
    // from Banco to Caixa thus carries blanks for its former entry types, not their old codes.
    v.insert(QStringLiteral("TIPOLANPAG"), QString());
    v.insert(QStringLiteral("TIPOLANREC"), QString());
  } else {
    v.insert(QStringLiteral("CONTACXAREC"), QString());
    v.insert(QStringLiteral("CONTACXAPAG"), QString());
  }
  return v;
}

// Check on leaving a bank-entry type. False means the user was warned and sent back to the field;
// true lets the focus go.
bool TCadForma::TipoLanExit2(QLineEdit* edit, const QString& msgBranco, const QString& msgNaoCadastrado)
{
  // A disabled field belongs to the side the origin does not use, so its emptiness is no error.
  if (!edit->isEnabled()) return true;
  const QString t = edit->text().trimmed();
  const TComboLookup* lista = edit == m_tipoLanPag ? m_lanPag.lista : m_lanRec.lista;
  // Going from the empty code to its own list is allowed, because the list is about to supply the
  // code.
  if (t.isEmpty() && (lista->hasFocus() || lista->ListVisible())) return true;
  if (t.isEmpty()) {
    TMessageUtil::FAlerta(msgBranco);
    TMessageUtil::PFoco(edit);
    return false;
  }
  const QString codigo = FZeroEsquerda(t, 3);
  // The padded form is written back, so 7 is both looked up and stored as 007.
  edit->setText(codigo);
  TConexaoBanco* cn = tabela()->conexao();
  bool existe = false;
  // Without the table no code can be confirmed, and the field is refused as not registered.
  if (TFuncoesBD::FExisteTabela(cn, QStringLiteral("TIPOLAN"))) {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM TIPOLAN WHERE CODIGO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
    q.Open();
    existe = q.Fields(0).AsInteger() > 0;
  }
  if (!existe) {
    TMessageUtil::FAlerta(msgNaoCadastrado);
    TMessageUtil::PFoco(edit);
    return false;
  }
  return true;
}

// Check on leaving a cash account, built like TipoLanExit2: a disabled field passes, and so does
// an empty one whose list is in use. The account must exist in PCONTAS with the given dc, so a "C"
// account is refused on the paying side.
bool TCadForma::ContaCxaExit2(QLineEdit* edit, const QString& dc, const QString& msgBranco)
{
  if (!edit->isEnabled()) return true;
  const QString conta = FContaSemPontos(edit);
  const TComboLookup* lista = edit == m_contaCxa ? m_cx.lista : m_cx2.lista;
  if (conta.isEmpty() && (lista->hasFocus() || lista->ListVisible())) return true;
  if (conta.isEmpty()) {
    TMessageUtil::FAlerta(msgBranco);
    TMessageUtil::PFoco(edit);
    return false;
  }
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM PCONTAS WHERE CONTACX = :CONTACX AND DC = :DC"));
  q.ParamByName(QStringLiteral("CONTACX")).setAsString(conta);
  q.ParamByName(QStringLiteral("DC")).setAsString(dc);
  q.Open();
  if (q.Fields(0).AsInteger() == 0) {
    TMessageUtil::FAlerta(QStringLiteral("Conta Caixa não cadastrada ou inválida."));
    TMessageUtil::PFoco(edit);
    return false;
  }
  if (!BtOk()->hasFocus()) TMessageUtil::PFoco(BtOk());
  return true;
}

// Expects the codes in ascending order and walks them from the end, passing over those that are
// not whole numbers: 01, 02, AB gives 03, and 09 gives 10. With no numeric code the result is 01.
QString TCadForma::FProximoCodigo(const QStringList& codigosEmOrdem)
{
  for (auto it = codigosEmOrdem.crbegin(); it != codigosEmOrdem.crend(); ++it) {
    const QString c = it->trimmed();
    if (FEhInteiro(c)) return FZeroEsquerda(QString::number(c.toInt() + 1), 2);
  }
  return QStringLiteral("01");
}

void TCadForma::ProximoCod()
{
  // The codes of the register (the system's own method left out), read now
  // in primary-key order.
  QStringList codigos;
  TConsulta q(tabela()->conexao());
  q.setSQL(QStringLiteral("SELECT CODFORMA FROM FORPGTO WHERE CODFORMA <> 'VC' ORDER BY CODFORMA"));
  q.Open();
  for (; !q.Eof(); q.Next()) codigos << q.Fields(0).AsString();
  // FProximoCodigo trims each code itself, so the raw column values can be passed on.
  campoChave()->setText(FProximoCodigo(codigos));
  campoDescricao()->clear();
  TMessageUtil::PFoco(campoChave());
}

// Looks for the current row's code in the tables that refer to it. The base gets the message when
// one does and an empty text otherwise.
QString TCadForma::FMotivoEmUso()
{
  TConexaoBanco* cn = tabela()->conexao();
  const QString codigo = tabela()->texto(QStringLiteral("CODFORMA"));
  const auto usa = [&](const QString& tab, const QString& coluna) {
    // A database that lacks the table or the column cannot hold a reference there, so it counts as
    // not in use instead of failing the query.
    if (!TFuncoesBD::FExisteTabela(cn, tab) || !TFuncoesBD::FExisteCampo(cn, tab, coluna)) return false;
    TConsulta q(cn);
    // Table and column names cannot be bound as parameters, so they are put into the text; they
    // come from the literals in the calls below. The code itself is bound.
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :CODFORMA").arg(tab, coluna));
    q.ParamByName(QStringLiteral("CODFORMA")).setAsString(codigo);
    q.Open();
    return q.Fields(0).AsInteger() > 0;
  };
  if (usa(QStringLiteral("PARAREC"), QStringLiteral("FORMAPGTOCARTORIO")) ||
      usa(QStringLiteral("CONDPAG"), QStringLiteral("CODFORMA")))
    return kFpEmUso;
  return {};
}

void TCadForma::PGeraImpressao()
{
  TPrintFast* motor = motorLista();
  // A reference, not a copy: the titles have to reach the engine's own header before
  // FConfiguraImpressao is called.
  THeaderData& h = motor->HeaderData;
  h.Title1 = config().tituloLista;
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = config().cabecalhoLista;
  motor->PageWidth = config().larguraLista;
  // A false answer ends the method before any row is read or printed.
  if (!FConfiguraImpressao(motor, config().nomeJanela)) return;
  // Every method in code order, read as the database holds it now.
  TTabelaCadastro linhas(tabela()->conexao(), config().tabela, config().camposChave);
  linhas.setFiltro(QStringLiteral("CODFORMA <> 'VC'"));
  linhas.Open();
  // A negative record number means there are no rows; the loop is then skipped and the document is
  // still closed below.
  for (linhas.First(); linhas.RecNo() >= 0;) {
    motor->PrintText({}, linhas.texto(QStringLiteral("CODFORMA")), 2, false);
    motor->PrintText({}, linhas.texto(QStringLiteral("DESCFORMA")), 7, false);
    motor->PrintText({}, linhas.texto(QStringLiteral("ORIGDEST")), 42, false);
    const QString pagar = linhas.texto(QStringLiteral("TIPOLANPAG")).trimmed();
    if (!pagar.isEmpty()) {
      motor->PrintText({}, pagar, 56, false);
      // The description starts four columns after its code, which leaves room for three characters
      // and a blank. A method whose origin is Caixa is stored without types, so these columns stay
      // empty for it.
      motor->PrintText({}, fpDescricaoTipoLan(pagar), 60, false);
    }
    // The receiving type ends the line; without it an empty text does.
    const QString receber = linhas.texto(QStringLiteral("TIPOLANREC")).trimmed();
    if (!receber.isEmpty()) {
      motor->PrintText({}, receber, 78, false);
      // The last argument ends the printed line, so exactly one call per row may pass true; the
      // other branch does so with an empty text.
      motor->PrintText({}, fpDescricaoTipoLan(receber), 82, true);
    } else {
      motor->PrintText({}, QString(), 84, true);
    }
    if (!linhas.Next()) break;
  }
  motor->NewPage();
  motor->EndDoc();
}
