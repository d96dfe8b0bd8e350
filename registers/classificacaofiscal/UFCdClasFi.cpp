#include "registers/classificacaofiscal/UFCdClasFi.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/modelosnf/UNcmController.h"
#include "registers/modelosnf/UValidaRegimeTributario.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

namespace {

const QString kClEmUso = QStringLiteral("Esta Classificação Fiscal está sendo utilizada,\rnão é possível excluí-la!");

// Keeps only the digits of an edit's text, whatever was typed or pasted.
void soDigitos(QLineEdit* edit)
{
  // setText inside the handler emits textChanged again; the second pass finds nothing to remove,
  // so d equals t and the recursion ends there.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& t) {
    QString d;
    for (const QChar c : t)
      if (c.isDigit()) d += c;
    if (d != t) {
      // Read before setText, which moves the cursor to the end. The qMin keeps it inside the
      // shorter text: "12a" with the cursor at 3 becomes "12" with the cursor at 2.
      const int p = edit->cursorPosition();
      edit->setText(d);
      edit->setCursorPosition(qMin(p, int(d.size())));
    }
  });
}

// Returns a filtered copy and leaves the edit alone, unlike soDigitos: "8471.30" gives "847130",
// and a text without digits gives an empty string.
QString digitos(const QString& t)
{
  QString d;
  for (const QChar c : t)
    if (c.isDigit()) d += c;
  return d.trimmed();
}

} // namespace

// Static because the constructor passes the result to TFrmCadastro before any member of this class
// exists.
TConfigCadastro TFCdClasFi::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("FCdClasFi");
  c.legenda = QStringLiteral("Cadastro de Classificação Fiscal");
  c.tabela = QStringLiteral("CLASFISC");
  c.camposChave = {QStringLiteral("CODCLASFIS")};
  c.larguraChave = 4;
  // The key is text, so "0012" keeps its zeros; FValidaChave pads typed numbers to the same four
  // characters before it searches.
  c.chaveNumerica = false;
  c.tabelaIntegracao = QStringLiteral("ClasFisc");
  c.chaveVideo = QStringLiteral("CDCLASFI");
  c.msgTabelaVazia = QStringLiteral("Não existe nenhuma classificação cadastrada!");
  c.msgChaveBranco = QStringLiteral("Código não pode ficar em branco!");
  c.msgChaveNaoCadastrada = QStringLiteral("Código não cadastrado!");
  c.msgChaveJaCadastrada = QStringLiteral("Código já cadastrado!");
  c.msgConfirmaExclusao = QStringLiteral("Confirma exclusão desta classificação fiscal?");
  c.consultaHabilitaOk = true;
  // The search grid consults with Enter or a double click; Ok stays off there.
  c.gradeHabilitaOk = false;
  c.nomeGrade = QStringLiteral("GridClasFisc");
  c.colunasGrade = {{QStringLiteral("CODCLASFIS"), QStringLiteral("Cód. Clas. Fiscal"), 90},
                    {QStringLiteral("CODNBM"), QStringLiteral("Cód. NBM"), 90},
                    {QStringLiteral("ALIQIPI"), QStringLiteral("Aliq. IPI"), 60},
                    {QStringLiteral("CODDCTF_PIS"), QStringLiteral("DCTF PIS"), 70},
                    {QStringLiteral("CODDCTF_COFINS"), QStringLiteral("DCTF COFINS"), 80}};
  c.nomeMotorLista = QStringLiteral("PFCdClasFi");
  c.tituloLista = QStringLiteral("  Classificações Fiscais");
  c.cabecalhoLista =
    QStringLiteral("Codigo,000;Codigo NBM,009;Aliq. IPI,031;Cod. DCTF PIS,045;Cod. DCTF COFINS,060");
  c.larguraLista = 81;
  // The positions repeat the numbers in cabecalhoLista (0, 9, 31, 45, 60). Change both together,
  // or the values no longer stand under their captions.
  c.linhaLista = {{QStringLiteral("CODCLASFIS"), 0},
                  {QStringLiteral("CODNBM"), 9},
                  {QStringLiteral("ALIQIPI"), 31,
                   [](const QVariant& v) { return FFormataValor(QStringLiteral("#0.00"), v.toDouble()).rightJustified(5); }},
                  {QStringLiteral("CODDCTF_PIS"), 45},
                  {QStringLiteral("CODDCTF_COFINS"), 60}};
  return c;
}

TFCdClasFi* TFCdClasFi::FAbre(QWidget* pai)
{
  // Shown and brought forward: the same window again when it is already open.
  TFCdClasFi* j = FJanelaUnica<TFCdClasFi>(pai);
  j->show();
  j->raise();
  j->activateWindow();
  return j;
}

// The order matters: widgets first, then the two lookup records that point to them, then the field
// registration, and the lists after that. The exit checks are lambdas that read members when they
// run, not when they are registered.
TFCdClasFi::TFCdClasFi(QWidget* pai) : TFrmCadastro(configuracao(), pai)
{
  QWidget* p = painelCampos();
  auto* grade = new QGridLayout(p);
  const auto novoEdit = [p](const char* nome, int tamanho) {
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    return e;
  };
  const auto novaLista = [p](const char* nome) {
    auto* b = new TComboLookup(p);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumContentsLength(30);
    return b;
  };
  // Created in tab order.
  auto* codigo = novoEdit("CodClasFis", 4);
  m_codNBM = novoEdit("CodNBM", 10);
  m_aliqIPI = new TNumEdit(p);
  m_aliqIPI->setObjectName(QStringLiteral("AliqIPI"));
  m_aliqIPI->setDecimals(0);
  m_aliqIPI->setMaxLength(7);
  m_codigoNCM = novoEdit("CodigoNCM", 8);

  m_pisConf = new QGroupBox(QStringLiteral("PIS/COFINS"), p);
  m_pisConf->setObjectName(QStringLiteral("PisConf"));
  m_grupoPisConf = new QButtonGroup(m_pisConf);
  auto* lp = new QHBoxLayout(m_pisConf);
  const QStringList opcoes = {QStringLiteral("&Retido"), QStringLiteral("&Não Retido"), QStringLiteral("&Medida do Bem")};
  for (int i = 0; i < opcoes.size(); ++i) {
    auto* r = new QRadioButton(opcoes[i], m_pisConf);
    r->setObjectName(QStringLiteral("PisConf%1").arg(i));
    // The button id is the value that goes to PISCONFRETIDO: 0 for Retido, 1 for Não Retido, 2 for
    // Medida do Bem. Reordering the options would change the meaning of rows already saved.
    m_grupoPisConf->addButton(r, i);
    lp->addWidget(r);
  }

  m_codDctfPis = novoEdit("CodDctfPis", 6);
  auto* mostraPis = novaLista("MostraDctfPis");
  m_codDctfCofins = novoEdit("CodDctfCofins", 6);
  auto* mostraCofins = novaLista("MostraDctfCofins");

  int linha = 0;
  // Puts one labelled row on the grid and steps linha; the PIS/COFINS group spans the three
  // columns and therefore steps linha by itself.
  const auto poe = [&](const QString& rotulo, QWidget* a, QWidget* b = nullptr) {
    grade->addWidget(new QLabel(rotulo, p), linha, 0);
    grade->addWidget(a, linha, 1);
    if (b) grade->addWidget(b, linha, 2);
    ++linha;
  };
  poe(QStringLiteral("Código"), codigo);
  poe(QStringLiteral("Código NBM"), m_codNBM);
  poe(QStringLiteral("Alíquota IPI"), m_aliqIPI);
  poe(QStringLiteral("Código NCM"), m_codigoNCM);
  grade->addWidget(m_pisConf, linha++, 0, 1, 3);
  poe(QStringLiteral("DCTF PIS"), m_codDctfPis, mostraPis);
  poe(QStringLiteral("DCTF COFINS"), m_codDctfCofins, mostraCofins);
  grade->setColumnStretch(2, 1);

  // The key edit is left out on purpose of this loop's list: FValidaChave also accepts codes that
  // are not numbers.
  for (QLineEdit* e : {m_codNBM, m_codigoNCM, m_codDctfPis, m_codDctfCofins}) soDigitos(e);

  // This assignment replaces the whole record, so it has to come before montaLookup, which fills
  // in vista and moldura; until then both are null.
  m_pis = {m_codDctfPis, mostraPis, QStringLiteral("P"), QStringLiteral("Código de DCTF PIS está em branco!"),
           QStringLiteral("Código de DCTF PIS não cadastrado.")};
  m_cofins = {m_codDctfCofins, mostraCofins, QStringLiteral("C"), QStringLiteral("Código de DCTF COFINS está em branco!"),
              QStringLiteral("Código de DCTF Cofins não cadastrado.")};

  setCampoChave(codigo);
  adicionaCampo({QStringLiteral("CODNBM"), m_codNBM, true, true, [this] { return CodNBMExit2(); }});
  TNumEdit* aliq = m_aliqIPI;
  // The rate is handed over as a whole number, in line with setDecimals(0) above. The lambda takes
  // a copy of the pointer because it doesn't capture the window.
  adicionaCampo({QStringLiteral("ALIQIPI"), m_aliqIPI, true, true, [this] { return AliqIPIExit2(); },
                 [aliq] { return QVariant(int(aliq->Value())); }, {}});
  adicionaCampo({QStringLiteral("CODIGONCM"), m_codigoNCM, true, true, [this] { return CodigoNCMExit2(); },
                 [this] { return QVariant(digitos(m_codigoNCM->text())); }, {}});
  // A group box has no text to read or write, so both directions are given here. A stored "1"
  // checks the second button; a blank or non-numeric value fails toInt and leaves no button
  // checked.
  adicionaCampo({QStringLiteral("PISCONFRETIDO"), m_pisConf, true, true, {},
                 [this] { return QVariant(PisConfSelecionado()); },
                 [this](const QVariant& v) {
                   bool ok = false;
                   const int i = v.toString().trimmed().toInt(&ok);
                   setPisConf(ok ? i : -1);
                 }});
  adicionaCampo({QStringLiteral("CODDCTF_PIS"), m_codDctfPis, true, true, [this] { return CodDctfExit2(m_pis); }});
  // The list has no column of its own: its reader gives a null value and its writer does nothing,
  // since the code edit beside it carries CODDCTF_PIS. It is registered with the same exit check
  // as that edit.
  adicionaCampo({QString(), mostraPis, true, true, [this] { return CodDctfExit2(m_pis); },
                 [] { return QVariant(); }, [](const QVariant&) {}});
  adicionaCampo({QStringLiteral("CODDCTF_COFINS"), m_codDctfCofins, true, true, [this] { return CodDctfExit2(m_cofins); }});
  adicionaCampo({QString(), mostraCofins, true, true, [this] { return CodDctfExit2(m_cofins); },
                 [] { return QVariant(); }, [](const QVariant&) {}});

  // Both lists are wired and loaded once, here. Rows added to DCTF_PISCOFINS while the window
  // exists don't appear in them.
  for (TClLookup* l : {&m_pis, &m_cofins}) {
    montaLookup(*l);
    carregaLista(*l);
  }

  // The state of the logged branch decides whether the NBM may stay empty.
  if (TSessao::get()->existeFilialLogada()) {
    TConsulta q(TConexoesPrograma::get()->CnOrvalis());
    q.setSQL(QStringLiteral("SELECT ESTADO FROM FILIAIS WHERE CODEMPRESA = :CODEMPRESA"));
    q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(TSessao::get()->getFilialLogada()->GetCodempresa());
    q.Open();
    // Trimmed and upper-cased because the checks compare it with exactly "MT". With no logged
    // branch or no FILIAIS row it stays empty, and the NBM is then required.
    if (!q.IsEmpty()) m_estadoFilial = q.Fields(0).AsString().trimmed().toUpper();
  }

  // These calls come last because PCamposLimpa touches the IPI edit, the button group and both
  // lookups, all of which must exist by then.
  PInicializa();
  PCamposLimpa();
}

TFCdClasFi::~TFCdClasFi() = default;

// ------------------------------------------------------------------ lookups

void TFCdClasFi::montaLookup(TClLookup& l)
{
  // Points to m_pis or m_cofins, never to a local, so the lambdas below may keep it. Using the
  // window as the connection context ends the connections together with it.
  TClLookup* p = &l;
  // The list follows the typed code.
  connect(l.codigo, &QLineEdit::textChanged, this, [p] {
    // While the user is in the list, the list drives the code. Without this test the setText of
    // the click handler below would come straight back and set the key again.
    if (p->lista->hasFocus() || p->lista->ListVisible()) return;
    const QString t = p->codigo->text().trimmed();
    p->lista->setKeyValue(t.isEmpty() ? QVariant() : QVariant(t));
  });
  // A click on the list writes the chosen code into the code field.
  connect(l.lista, qOverload<int>(&QComboBox::activated), this, [p] {
    if (p->lista->currentIndex() >= 0) p->codigo->setText(p->lista->KeyValue().toString());
  });
  // The parent of the view is the frame that Qt shows and hides as the popup, so its Show and Hide
  // events tell when the list opens and closes. The three objects stored and filtered here are the
  // ones lookupDe recognises.
  l.vista = l.lista->view();
  l.moldura = l.vista->parentWidget();
  for (QObject* o : {static_cast<QObject*>(l.lista), static_cast<QObject*>(l.vista), static_cast<QObject*>(l.moldura)})
    o->installEventFilter(this);
}

// Fills the list with the descriptions and codes of one kind, selected by filtro. If the table
// doesn't exist the list stays empty, and CodDctfExit2 then accepts only an empty code.
void TFCdClasFi::carregaLista(TClLookup& l)
{
  l.lista->clear();
  TConexaoBanco* cn = TConexoesPrograma::get()->CnOrvalis();
  if (TFuncoesBD::FExisteTabela(cn, QStringLiteral("DCTF_PISCOFINS"))) {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT CODRECEITA, DESCRICAO FROM DCTF_PISCOFINS WHERE PISCOFINS = :PISCOFINS"));
    q.ParamByName(QStringLiteral("PISCOFINS")).setAsString(l.filtro);
    q.Open();
    for (; !q.Eof(); q.Next())
      l.lista->adicionaItem(q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed(),
                            q.FieldByName(QStringLiteral("CODRECEITA")).AsString().trimmed());
  }
  // Leaves no entry chosen, matching the code field, which is still empty when the constructor
  // calls this.
  l.lista->setKeyValue(QVariant());
}

// Tells which lookup an event belongs to. The null test is needed because vista and moldura are
// null before montaLookup, so a null object would otherwise match the first lookup.
TFCdClasFi::TClLookup* TFCdClasFi::lookupDe(const QObject* objeto)
{
  for (TClLookup* l : {&m_pis, &m_cofins})
    if (objeto && (objeto == l->lista || objeto == l->vista || objeto == l->moldura)) return l;
  return nullptr;
}

bool TFCdClasFi::eventFilter(QObject* alvo, QEvent* evento)
{
  // Events of other objects go straight to the base. Those of a lookup are only observed: they too
  // end in the base call at the bottom, so nothing is swallowed here.
  TClLookup* l = lookupDe(alvo);
  if (!l) return TFrmCadastro::eventFilter(alvo, evento);
  const QEvent::Type tipo = evento->type();
  if (alvo == l->lista) {
    // PopupFocusReason is excluded because focus also returns to the list when its popup closes,
    // and that must not open it again.
    if (tipo == QEvent::FocusIn && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason &&
        FUltimaTeclaEnter() && l->codigo->text().trimmed().isEmpty()) {
      // Entered with Enter while its code is empty: the list drops down on its first entry.
      QTimer::singleShot(0, l->lista, [l] {
        // The timer runs after the focus event has been handled, so focus, enabling and the code
        // may have changed meanwhile and are tested again.
        if (!l->lista->hasFocus() || !l->lista->isEnabled() || !l->codigo->text().trimmed().isEmpty()) return;
        l->lista->showPopup();
        // Only the highlight in the view moves to the first entry. The combo's own choice and the
        // code field stay empty until the user picks something.
        if (l->lista->count() > 0 && l->lista->KeyValue().isNull())
          l->lista->view()->setCurrentIndex(l->lista->model()->index(0, 0));
      });
    }
  } else if (alvo == l->vista && (tipo == QEvent::KeyPress || tipo == QEvent::ShortcutOverride)) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Only these keys are recorded; the Hide branch below needs to know whether one of them closed
    // the popup. ShortcutOverride is watched as well because Qt sends it ahead of the key press.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape) l->teclaLista = tecla;
  } else if (alvo == l->moldura) {
    if (tipo == QEvent::Show) {
      // Cleared at each opening, so that an Enter from an earlier opening doesn't count for this
      // one. A choice by mouse leaves it at 0, and focus then moves on.
      l->teclaLista = 0;
    } else if (tipo == QEvent::Hide) {
      // Closing a list moves on, unless Enter or Esc closed it.
      const bool segue =
        l->teclaLista != Qt::Key_Return && l->teclaLista != Qt::Key_Enter && l->teclaLista != Qt::Key_Escape;
      if (segue)
        QTimer::singleShot(0, this, [this, l] {
          // Run once the popup is gone, and only if the list still has focus: a click on another
          // field has already moved it, and a second move would skip a field.
          if (l->lista->hasFocus()) PMoveFoco(this, true);
        });
    }
  }
  return TFrmCadastro::eventFilter(alvo, evento);
}

bool TFCdClasFi::FTeclaAcima()
{
  // An open list keeps the key for itself; the base decides only when both lists are closed.
  for (const TClLookup* l : {&m_pis, &m_cofins})
    if (l->lista->ListVisible()) return false;
  return TFrmCadastro::FTeclaAcima();
}

// ------------------------------------------------------------------ fields

QString TFCdClasFi::PisConfSelecionado() const
{
  // checkedId is -1 when no button is checked, and this becomes an empty string rather than "-1".
  const int i = m_grupoPisConf->checkedId();
  return i < 0 ? QString() : QString::number(i);
}

// Accepts the ids 0 to 2; every other value, such as -1 from an unreadable column, clears the
// choice.
void TFCdClasFi::setPisConf(int indice)
{
  if (indice >= 0 && indice < 3) {
    m_grupoPisConf->button(indice)->setChecked(true);
    return;
  }
  // No choice: an exclusive group cannot uncheck its last button by itself.
  m_grupoPisConf->setExclusive(false);
  for (QAbstractButton* b : m_grupoPisConf->buttons()) b->setChecked(false);
  m_grupoPisConf->setExclusive(true);
}

// The base clears the registered fields first and the defaults come after it, so a new row starts
// at Não Retido (1).
void TFCdClasFi::PCamposLimpa()
{
  TFrmCadastro::PCamposLimpa();
  m_aliqIPI->clear();
  setPisConf(1);
  // The lists are reset explicitly because the textChanged handler skips a list that has focus or
  // is open, and doesn't run at all when the code was already empty.
  for (TClLookup* l : {&m_pis, &m_cofins}) {
    l->codigo->clear();
    l->lista->setKeyValue(QVariant());
  }
}

// The base writes the row into the fields first, as the lists take their key from the code edits.
// They are set here for the same reason as in PCamposLimpa: the handler may have been skipped.
void TFCdClasFi::PMostraDados()
{
  TFrmCadastro::PMostraDados();
  for (TClLookup* l : {&m_pis, &m_cofins}) {
    const QString t = l->codigo->text().trimmed();
    l->lista->setKeyValue(t.isEmpty() ? QVariant() : QVariant(t));
  }
}

// Exit check of the NBM, run again by FValidaTudo; false means that the message was shown and
// focus went back to the edit. A disabled edit passes unchecked.
bool TFCdClasFi::CodNBMExit2()
{
  if (!m_codNBM->isEnabled()) return true;
  const QString t = m_codNBM->text().trimmed();
  if (t.isEmpty()) {
    if (m_estadoFilial == u"MT") return true;
    TMessageUtil::FAlerta(QStringLiteral("Código NBM não pode ficar em branco!"));
    TMessageUtil::PFoco(m_codNBM);
    return false;
  }
  // One digit is refused and two are enough. The upper limit equals the edit's maximum length.
  if (t.size() < 2 || t.size() > 10) {
    TMessageUtil::FAlerta(QStringLiteral("Código NBM deve estar entre 2 e 10 dígitos."));
    m_codNBM->clear();
    TMessageUtil::PFoco(m_codNBM);
    return false;
  }
  return true;
}

// A negative rate is replaced by 0 before focus returns, so leaving the field a second time
// passes.
bool TFCdClasFi::AliqIPIExit2()
{
  if (m_aliqIPI->Value() >= 0) return true;
  TMessageUtil::FAlerta(QStringLiteral("Alíquota de IPI não pode ser negativa!"));
  m_aliqIPI->setValue(0);
  TMessageUtil::PFoco(m_aliqIPI);
  return false;
}

bool TFCdClasFi::CodigoNCMExit2()
{
  // A refusal clears the edit and takes focus back; with an empty text it shows no alert of its
  // own.
  const auto recusa = [this](const QString& msg) {
    if (!msg.isEmpty()) TMessageUtil::FAlerta(msg);
    m_codigoNCM->clear();
    TMessageUtil::PFoco(m_codigoNCM);
    return false;
  };
  const QString ncm = digitos(m_codigoNCM->text());
  // The cleaned text is written back so that the screen shows exactly what is checked here and
  // later read for CODIGONCM.
  m_codigoNCM->setText(ncm);
  if (!ncm.isEmpty()) {
    bool inteiro = false;
    ncm.toLongLong(&inteiro);
    if (!inteiro) return recusa(QStringLiteral("Código NCM inválido."));
    // The validation shows its own message.
    if (!FNcmValido(ncm)) return recusa({});
  }
  // Unlike the NBM, the NCM is required in every state. This and the length test come after the
  // validation, so a non-empty code meets FNcmValido first.
  if (ncm.isEmpty()) return recusa(QStringLiteral("Código NCM não pode ficar em branco."));
  if (ncm.size() < 2 || ncm.size() > 8) return recusa(QStringLiteral("Código NCM deve estar entre 2 e 8 dígitos."));
  return true;
}

// Shared by the code edit and its list, once for PIS and once for COFINS. Only an unknown code
// holds the user back.
bool TFCdClasFi::CodDctfExit2(TClLookup& l)
{
  if (!l.codigo->isEnabled()) return true;
  const QString t = l.codigo->text().trimmed();
  if (t.isEmpty()) {
    // Only Ok warns of an empty code, and the warning does not stop it.
    if (!FUltimaTeclaEnter() && FRegimeFilial() != 1) TMessageUtil::FAlerta(l.msgBranco);
    // The test above asks for the last key first, so moving through the fields with Enter doesn't
    // cost a regime lookup.
    return true;
  }
  // The code is compared with the list in memory, not with the table, and a miss clears the edit,
  // which also clears the list through textChanged.
  if (l.lista->findData(t) < 0) {
    TMessageUtil::FAlerta(l.msgNaoCadastrado);
    l.codigo->clear();
    TMessageUtil::PFoco(l.codigo);
    return false;
  }
  return true;
}

// ------------------------------------------------------------------ modes

void TFCdClasFi::FormActivate()
{
  BtCancelarClick();
}

void TFCdClasFi::showEvent(QShowEvent* evento)
{
  TFrmCadastro::showEvent(evento);
  // The connection is made once, although the window may be shown many times. It waits for the
  // first show because the MDI frame is not yet the parent while the constructor runs; without a
  // frame the flag stays false and the next show tries again.
  if (m_ligadaAoMdi) return;
  // As an MDI child, each activation of its frame (coming back from another
  // window) brings the window back to the idle state.
  if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()); moldura && moldura->mdiArea()) {
    // A QPointer turns null when the frame is destroyed, so the lambda never compares with a
    // dangling address.
    QPointer<QMdiSubWindow> minha = moldura;
    connect(moldura->mdiArea(), &QMdiArea::subWindowActivated, this, [this, minha](QMdiSubWindow* ativa) {
      if (minha && ativa == minha) FormActivate();
    });
    m_ligadaAoMdi = true;
  }
}

void TFCdClasFi::HabilitaOpcao()
{
  TFrmCadastro::HabilitaOpcao();
  PCamposNaoEnabled();
  PCamposLimpa();
  // The list serves every level that may consult.
  const QString nivel = FNivelAcessoTela();
  // Set after the base call so that this rule has the last word; a level other than 1, 2 or 3 gets
  // no list.
  BtLista()->setEnabled(nivel == u"3" || nivel == u"2" || nivel == u"1");
}

void TFCdClasFi::PExecutaOpcao()
{
  if (Opcao() == u"I") {
    TFrmCadastro::PExecutaOpcao();
    // The code of a new row isn't typed. Locking the key also makes FValidaChave return true at
    // once when Ok is pressed.
    campoChave()->setEnabled(false);
    TMessageUtil::PFoco(m_codNBM);
    return;
  }
  TFrmCadastro::PExecutaOpcao();
  // With a row already selected there is no code to ask for, so focus goes to the first editable
  // field.
  if (Opcao() == u"A" && RegistroSelecionado()) TMessageUtil::PFoco(m_codNBM);
}

QString TFCdClasFi::FCodigoPrevisto()
{
  TConexaoBanco* cn = tabela()->conexao();
  // GEN_ID with step 0 reads the generator without moving it; step 1 advances it and returns the
  // new value.
  const auto gerador = [cn](int passo) {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT GEN_ID(GEN_COD_CLASFISC, %1) AS CODCLASFIS FROM RDB$DATABASE").arg(passo));
    q.Open();
    return q.Fields(0).AsLargeInt();
  };
  const auto existe = [cn](const QString& codigo) {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM CLASFISC WHERE CODCLASFIS = :CODCLASFIS"));
    q.ParamByName(QStringLiteral("CODCLASFIS")).setAsString(codigo);
    q.Open();
    return q.Fields(0).AsInteger() > 0;
  };
  QString codigo = FZeroEsquerda(QString::number(gerador(0) + 1), 4);
  // Example: the generator stands at 7 and the table already has 0008. "0008" exists, the
  // generator moves to 8, and "0009" is tried and returned if free. The generator is left one
  // below the result, so the next step of 1 yields that code.
  while (existe(codigo)) {
    gerador(1);
    codigo = FZeroEsquerda(QString::number(gerador(0) + 1), 4);
  }
  return codigo;
}

// Only shows the code. Nothing is reserved yet, so a cancelled insertion uses up no number beyond
// those skipped as taken.
void TFCdClasFi::ProximoCod()
{
  campoChave()->setText(FCodigoPrevisto());
  TMessageUtil::PFoco(m_codNBM);
}

// Adds the key rule to the values collected by the base: a new row gets its code here, and for any
// other option the key is taken out of the map, so an alteration doesn't carry it.
QVariantMap TFCdClasFi::FValoresCampos()
{
  QVariantMap v = TFrmCadastro::FValoresCampos();
  if (Opcao() == u"I") {
    // The code is taken now from the generator, once it stands past every
    // code the table has (another workstation may have saved meanwhile).
    FCodigoPrevisto();
    // The result of the call above is dropped on purpose; it is made to push the generator past
    // used codes. The step below then takes the number, and the screen is updated because it may
    // differ from the code shown before.
    TConsulta q(tabela()->conexao());
    q.setSQL(QStringLiteral("SELECT GEN_ID(GEN_COD_CLASFISC, 1) AS CODCLASFIS FROM RDB$DATABASE"));
    q.Open();
    const QString codigo = FZeroEsquerda(QString::number(q.Fields(0).AsLargeInt()), 4);
    v.insert(QStringLiteral("CODCLASFIS"), codigo);
    campoChave()->setText(codigo);
  } else {
    v.remove(QStringLiteral("CODCLASFIS"));
  }
  return v;
}

// Checks the typed code and, when the row exists, starts what the option asks for, so it does more
// than validate. A locked key returns true at once: its row is already open or the code comes from
// the generator.
bool TFCdClasFi::FValidaChave()
{
  QLineEdit* chave = campoChave();
  if (!chave->isEnabled()) return true;
  const auto recusa = [chave](const QString& msg) {
    TMessageUtil::FAlerta(msg);
    chave->clear();
    TMessageUtil::PFoco(chave);
    return false;
  };
  QString codigo = chave->text().trimmed().toUpper();
  if (codigo.isEmpty()) return recusa(config().msgChaveBranco);
  // "12" becomes "0012", while a code such as "A1" is searched for as typed.
  if (FEhInteiro(codigo)) codigo = FZeroEsquerda(codigo, 4);
  chave->setText(codigo);

  tabela()->setOrdem({});
  tabela()->Refresh();
  const bool achou = tabela()->Locate(QVariantList{codigo});
  // An insertion needs a free code and the other options an existing one, so the same search
  // result is accepted or refused according to Opcao().
  if (!achou) return Opcao() == u"I" ? true : recusa(config().msgChaveNaoCadastrada);
  if (Opcao() == u"I") return recusa(config().msgChaveJaCadastrada);

  PMostraDados();
  if (Opcao() == u"E") {
    BtOk()->setEnabled(false);
    PExclui(false);
  } else if (Opcao() == u"A") {
    // The fields open and the key locks. The locked key is how the next Ok recognises that the
    // alteration is ready to be saved.
    PCamposEnabled();
    chave->setEnabled(false);
    TMessageUtil::PFoco(m_codNBM);
  } else if (Opcao() == u"C") {
    setRegistroSelecionado(true);
    BtOk()->setEnabled(false);
    PCamposNaoEnabled();
    BtAnterior()->show();
    BtProximo()->show();
    BtAnterior()->setEnabled(true);
    BtProximo()->setEnabled(true);
    const QString nivel = FNivelAcessoTela();
    // Level 3 may go on to alter or delete the row, level 2 only to alter it, and level 1 can only
    // browse.
    if (nivel == u"3" || nivel == u"2") BtAlt()->setEnabled(true);
    if (nivel == u"3") BtExc()->setEnabled(true);
    TMessageUtil::PFoco(BtProximo());
  }
  return true;
}

bool TFCdClasFi::FValidaTudo()
{
  // A row only looked up (alteration not yet opened, deletion, consultation):
  // the code's check is all there is to run.
  const bool abrindo = Opcao() == u"A" && campoChave()->isEnabled();
  // abrindo is read before this call because FValidaChave disables the key when it finds the row;
  // read afterwards it would always be false.
  if (!FValidaChave()) return false;
  // False here means that there is nothing to save, not that the check failed: the row has just
  // been opened, consulted or offered for deletion.
  if (abrindo || (Opcao() != u"I" && Opcao() != u"A")) return false;
  // The checks run in screen order and stop at the first refusal, so the user sees one message and
  // focus rests on that field.
  if (!CodNBMExit2() || !AliqIPIExit2() || !CodigoNCMExit2() || !CodDctfExit2(m_pis) || !CodDctfExit2(m_cofins))
    return false;
  // Asked again because CodNBMExit2 passes a disabled edit without looking at its text.
  if (m_estadoFilial != u"MT" && m_codNBM->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Código NBM não pode ficar em branco."));
    TMessageUtil::PFoco(m_codNBM);
    return false;
  }
  if (m_codigoNCM->text().trimmed().isEmpty()) {
    TMessageUtil::FAlerta(QStringLiteral("Código NCM não pode ficar em branco."));
    TMessageUtil::PFoco(m_codigoNCM);
    return false;
  }
  // A row read without a valid option is saved as Não Retido instead of with an empty value.
  if (m_grupoPisConf->checkedId() < 0) setPisConf(1);
  return true;
}

// Returns the reason against deleting the current row, or an empty string when no product carries
// its code. A database without PRODUTO or its CODCLASFIS column counts as no use, which also keeps
// the query from failing.
QString TFCdClasFi::FMotivoEmUso()
{
  TConexaoBanco* cn = tabela()->conexao();
  if (!TFuncoesBD::FExisteTabela(cn, QStringLiteral("PRODUTO")) ||
      !TFuncoesBD::FExisteCampo(cn, QStringLiteral("PRODUTO"), QStringLiteral("CODCLASFIS")))
    return {};
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM PRODUTO WHERE CODCLASFIS = :CODCLASFIS"));
  q.ParamByName(QStringLiteral("CODCLASFIS")).setAsString(tabela()->texto(QStringLiteral("CODCLASFIS")));
  q.Open();
  return q.Fields(0).AsInteger() > 0 ? kClEmUso : QString();
}

// ------------------------------------------------------------------ branch services

int TFCdClasFi::FRegimeFilial()
{
  // Without a logged branch there is no company to ask about, so the regime is reported as
  // unknown.
  if (!TSessao::get()->existeFilialLogada()) return TValidaRegimeTributario::rtDesconhecido;
  return TValidaRegimeTributario::regimeFilial(TConexoesPrograma::get()->CnOrvalis(),
                                               TSessao::get()->getFilialLogada()->GetCodempresa());
}

bool TFCdClasFi::FNcmValido(const QString& ncm) { return TNcmController::get()->validarNcm(ncm, true); }
