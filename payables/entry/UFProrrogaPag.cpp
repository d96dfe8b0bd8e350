/*
 * Postpones a payable: the user picks it by supplier, type and number, then enters a new due date
 * and a new amount. FValidaDocumento is the gate between the two stages: it reads the payable,
 * keeps its values in the m_ fields, locks the header fields and enables the new ones.
 * BtPesqDocClick offers a list instead, and a choice there goes back through FValidaDocumento.
 * BtOkClick checks the new values again and sends them, with the values read earlier, to
 * TProrrogacaoPagarBO. BtLimparClick resets the window at the start, after a postponement and on
 * Esc.
 */
#include "payables/entry/UFProrrogaPag.h"
#include "core/bd/UConexoesPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/rest/UThreadDataAnalyticsRest.h"
#include "finance/modulos/UDm2.h"
#include "payables/comum/UApoioJanelasPagar.h"
#include "payables/comum/UListasModulo.h"
#include "payables/entry/UProrrogacaoPagar.h"
#include "registers/master/UFrmCadastro.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

TFProrrogaPag* FProrrogaPag = nullptr;

namespace {

// Esc on the dropped-down type list reaches the window's own Esc: the list
// is a window of its own, whose keys the window would not see.
class TEscDaLista : public QObject {
public:
  TEscDaLista(TComboLookup* lista, std::function<bool()> esc) : QObject(lista), m_lista(lista), m_esc(std::move(esc)) {}
  bool eventFilter(QObject*, QEvent* evento) override
  {
    // One Esc can arrive twice, as ShortcutOverride and then as KeyPress. The first to arrive with
    // the list open runs m_esc, which hides the list; the second finds ListVisible() false and
    // passes on. The type is tested before the cast because only key events are QKeyEvent.
    const QEvent::Type tipo = evento->type();
    if ((tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride) ||
        static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Escape || !m_lista->ListVisible())
      return false;
    evento->accept();
    return m_esc();
  }

private:
  TComboLookup* m_lista;
  std::function<bool()> m_esc;
};

const QString kPrFormatoData = QStringLiteral("dd/MM/yyyy");

QLineEdit* prEdit(QWidget* pai, const char* nome, int tamanho = 0, bool somenteLeitura = false)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  if (tamanho > 0) e->setMaxLength(tamanho);
  if (somenteLeitura) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  return e;
}

// An underscore in the displayed text stands for an empty mask position and becomes a space, so a
// half-typed date keeps its digits and separators in place.
QString prTextoData(const QLineEdit* e)
{
  QString t = e->displayText();
  t.replace(QLatin1Char('_'), QLatin1Char(' '));
  return t;
}

bool prInforma(QWidget* foco, const QString& mensagem)
{
  TMessageUtil::FInformacao(mensagem);
  TMessageUtil::PFoco(foco);
  return false;
}

} // namespace

TFProrrogaPag::TFProrrogaPag(QWidget* pai) : TFrmBasico(pai)
{
  setObjectName(QStringLiteral("FProrrogaPag"));
  setWindowTitle(QStringLiteral("Prorrogação de Documentos"));
  m_dm2 = std::make_unique<TDm2>();
  montaTela();
  pgEncheLista(conexao(), MostraTipoDoc, QStringLiteral("Select TIPODOCTO, DESCTIPO From TIPODOC Order By TIPODOCTO"),
               "TIPODOCTO", "DESCTIPO");
  BtLimparClick();
  FProrrogaPag = this;
}

TFProrrogaPag::~TFProrrogaPag()
{
  if (FProrrogaPag == this) FProrrogaPag = nullptr;
}

void TFProrrogaPag::montaTela()
{
  CodFornec = prEdit(this, "CodFornec", 6);
  MostraFornec = prEdit(this, "MostraFornec", 0, true);
  TipoDocto = prEdit(this, "TipoDocto", 2);
  MostraTipoDoc = new TComboLookup(this);
  MostraTipoDoc->setObjectName(QStringLiteral("MostraTipoDoc"));
  CodDocto = prEdit(this, "CodDocto", 15);
  BtPesqDoc = pgBotao(this, QStringLiteral("F12"), "BtPesqDoc");
  BtPesqDoc->setToolTip(QStringLiteral("F12  p/ Pesquisar em uma lista"));
  BtPesqDoc->setFocusPolicy(Qt::NoFocus);
  DescSituacao = new QLabel(this);
  DescSituacao->setObjectName(QStringLiteral("DescSituacao"));
  Dt_Emissao = prEdit(this, "Dt_Emissao", 0, true);
  Dt_Vencimento = prEdit(this, "Dt_Vencimento", 0, true);
  ValorDocto = pgValor(this, "ValorDocto");
  ValorDocto->setReadOnly(true);
  ValorDocto->setFocusPolicy(Qt::NoFocus);
  NovoVenc = pgEditData(this, "NovoVenc");
  NovoValor = pgValor(this, "NovoValor");
  DifDias = prEdit(this, "DifDias", 0, true);
  DifValor = pgValor(this, "DifValor");
  DifValor->setReadOnly(true);
  DifValor->setFocusPolicy(Qt::NoFocus);
  for (QLineEdit* e : {TipoDocto, CodDocto}) pgMaiusculas(e);

  SgPesqDoc = new QTableWidget(this);
  SgPesqDoc->setObjectName(QStringLiteral("SgPesqDoc"));
  // Row 0 carries the titles, as the real header is hidden. The hidden fifth column holds the
  // supplier code, which PEscolheDaLista reads back.
  SgPesqDoc->setColumnCount(5);
  SgPesqDoc->setColumnHidden(4, true);
  SgPesqDoc->horizontalHeader()->setVisible(false);
  pgPreparaGradeEscolha(SgPesqDoc);
  // The list keeps its place while hidden, and the situation its width
  // whatever it says: nothing of the window moves as documents are shown.
  PGuardaLugarOculto(SgPesqDoc);
  PGuardaLugarOculto(DescSituacao);
  {
    // The minimum width is that of the longest text for situations 1 to 7, including the padded
    // one PMostraDados uses for "7".
    int largura = DescSituacao->fontMetrics().horizontalAdvance(QStringLiteral("Creditado        "));
    for (const char* s : {"1", "2", "3", "4", "5", "6", "7"})
      largura = qMax(largura, DescSituacao->fontMetrics().horizontalAdvance(pgDescSituacao(QString::fromLatin1(s))));
    DescSituacao->setMinimumWidth(largura + 2 * DescSituacao->margin() + 4);
  }

  auto* g = new QGridLayout;
  int l = 0;
  const auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
  g->addWidget(rotulo(QStringLiteral("Fornecedor")), l, 0);
  g->addWidget(CodFornec, l, 1);
  g->addWidget(MostraFornec, l++, 2, 1, 3);
  g->addWidget(rotulo(QStringLiteral("Tipo de Doc.")), l, 0);
  g->addWidget(TipoDocto, l, 1);
  g->addWidget(MostraTipoDoc, l++, 2, 1, 3);
  g->addWidget(rotulo(QStringLiteral("Nº Documento")), l, 0);
  g->addWidget(CodDocto, l, 1);
  g->addWidget(BtPesqDoc, l, 2);
  g->addWidget(rotulo(QStringLiteral("Situação")), l, 3);
  g->addWidget(DescSituacao, l++, 4);
  g->addWidget(rotulo(QStringLiteral("Emissão")), l, 0);
  g->addWidget(Dt_Emissao, l, 1);
  g->addWidget(rotulo(QStringLiteral("Vencimento")), l, 2);
  g->addWidget(Dt_Vencimento, l, 3);
  g->addWidget(rotulo(QStringLiteral("Valor Total")), l, 4);
  g->addWidget(ValorDocto, l++, 5);
  g->addWidget(rotulo(QStringLiteral("Novo Vencimento")), l, 0);
  g->addWidget(NovoVenc, l, 1);
  g->addWidget(rotulo(QStringLiteral("Novo Valor")), l, 2);
  g->addWidget(NovoValor, l++, 3);
  g->addWidget(rotulo(QStringLiteral("Diferença de Dias")), l, 0);
  g->addWidget(DifDias, l, 1);
  g->addWidget(rotulo(QStringLiteral("Dif. do Valor")), l, 2);
  g->addWidget(DifValor, l++, 3);

  BtOk = pgBotao(this, QStringLiteral("&Ok"), "BtOk");
  BtLimpar = pgBotao(this, QStringLiteral("&Limpar"), "BtLimpar");
  BtSair = pgBotao(this, QStringLiteral("&Sair"), "BtSair");
  BarraStatus = new QLabel(this);
  BarraStatus->setObjectName(QStringLiteral("BarraStatus"));
  auto* hb = new QHBoxLayout;
  hb->addStretch(1);
  for (QPushButton* b : {BtOk, BtLimpar, BtSair}) hb->addWidget(b);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addWidget(SgPesqDoc, 1);
  v->addLayout(hb);
  v->addWidget(BarraStatus);
  resize(620, 360);

  connect(BtOk, &QPushButton::clicked, this, &TFProrrogaPag::BtOkClick);
  connect(BtLimpar, &QPushButton::clicked, this, &TFProrrogaPag::BtLimparClick);
  connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
  connect(BtPesqDoc, &QPushButton::clicked, this, &TFProrrogaPag::BtPesqDocClick);
  connect(SgPesqDoc, &QTableWidget::cellDoubleClicked, this, [this] { PEscolheDaLista(); });
  pgLigaCodigoLista(this, TipoDocto, MostraTipoDoc, nullptr, [this] { focusNextChild(); });
  MostraTipoDoc->view()->installEventFilter(new TEscDaLista(MostraTipoDoc, [this] { return FTeclaEsc(); }));
  connect(CodFornec, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t.trimmed().isEmpty()) MostraFornec->clear();
  });
}

// A spontaneous show comes from the window system, as when a minimised window is restored, and is
// ignored. Positioning is tried on each other show until PPosicionaJanelaCadastro reports true.
void TFProrrogaPag::showEvent(QShowEvent* evento)
{
  TFrmBasico::showEvent(evento);
  if (evento->spontaneous()) return;
  if (!m_posicionada) m_posicionada = PPosicionaJanelaCadastro(this);
  TThreadDataAnalyticsRest::enviarRotina(windowTitle());
}

// Together with PHabilitaDados this gives three states: only the header on while choosing, only
// the new values on once a payable is loaded, and both off while the search list is shown.
void TFProrrogaPag::PHabilitaCabecalho(bool sim)
{
  for (QWidget* w : QList<QWidget*>{CodFornec, MostraFornec, TipoDocto, MostraTipoDoc, CodDocto, BtPesqDoc})
    w->setEnabled(sim);
}

void TFProrrogaPag::PHabilitaDados(bool sim)
{
  for (QWidget* w : QList<QWidget*>{NovoVenc, NovoValor, BtOk}) w->setEnabled(sim);
}

// Rounded to cents so that the comparison in NovoValorExit2 is not upset by binary fractions:
// 1000.00 - 300.00 - 50.00 gives 650.00.
double TFProrrogaPag::FValorAberto() const { return FArredonda(m_valorDocto - m_valorPago - m_valorDesc, 2); }

// The values read from the payable are cleared along with the fields, so nothing of the last one
// can reach the next. The header is enabled before the focus is set, since a disabled field cannot
// take it.
void TFProrrogaPag::BtLimparClick()
{
  for (QLineEdit* e : {CodFornec, MostraFornec, TipoDocto, CodDocto, Dt_Emissao, Dt_Vencimento, NovoVenc, DifDias})
    e->clear();
  for (TNumEdit* n : {ValorDocto, NovoValor, DifValor}) n->setValue(0);
  DescSituacao->clear();
  DescSituacao->setVisible(false);
  SgPesqDoc->setRowCount(0);
  SgPesqDoc->setVisible(false);
  m_situacao.clear();
  m_valorDocto = m_valorPago = m_valorDesc = 0;
  m_emissao = m_vencimento = QDate();
  PHabilitaCabecalho(true);
  PHabilitaDados(false);
  TMessageUtil::PFoco(CodFornec);
}

// On success it also moves the focus to the type, unless OK has it. True can come with an empty
// code, when the user leaves through Sair or picks nothing in the search, so callers that need a
// supplier test the text themselves.
bool TFProrrogaPag::FValidaFornecedor()
{
  if (focusWidget() == BtSair) return true;
  if (CodFornec->text().trimmed().isEmpty()) {
    if (focusWidget() == BtPesqDoc) return prInforma(CodFornec, QStringLiteral("O fornecedor não pode ficar em branco."));
    pgPesquisaFornecedor(CodFornec, MostraFornec);
    if (CodFornec->text().trimmed().isEmpty()) {
      TMessageUtil::PFoco(CodFornec);
      return true;
    }
  }
  CodFornec->setText(FZeroEsquerda(CodFornec->text().trimmed(), 6));
  // The supplier query of the window's lookup module.
  const QString nome = pgNomeFornecedorModulo(m_dm2->Fornece(), CodFornec->text());
  // Reads the outcome of the query that pgNomeFornecedorModulo has just run on the same module, so
  // the two must stay in this order.
  if (m_dm2->Fornece().IsEmpty()) {
    MostraFornec->clear();
    return pgRecusa(CodFornec, QStringLiteral("Fornecedor não cadastrado."), true);
  }
  MostraFornec->setText(nome);
  if (focusWidget() != BtOk) TMessageUtil::PFoco(TipoDocto);
  return true;
}

// A blank type passes here, because the search may run without one; FValidaDocumento is the check
// that insists on it.
bool TFProrrogaPag::FValidaTipoDocto()
{
  if (focusWidget() == BtSair || TipoDocto->text().trimmed().isEmpty()) return true;
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("Select TIPODOCTO From TIPODOC Where TIPODOCTO = :T"));
  q.ParamByName(QStringLiteral("T")).setAsString(TipoDocto->text().trimmed());
  q.Open();
  if (q.IsEmpty()) return pgRecusa(TipoDocto, QStringLiteral("Tipo de documento não cadastrado."), true);
  if (CodDocto->isEnabled()) TMessageUtil::PFoco(CodDocto);
  return true;
}

// Supplier, type and number are checked in that order, and a missing number opens the search list
// and returns false. The m_ fields are filled only after every refusal has been passed, so a
// rejected payable leaves no values behind.
bool TFProrrogaPag::FValidaDocumento()
{
  if (CodFornec->text().trimmed().isEmpty()) {
    CodDocto->clear();
    return prInforma(CodFornec, QStringLiteral("O fornecedor não pode ficar em branco."));
  }
  if (TipoDocto->text().trimmed().isEmpty()) {
    CodDocto->clear();
    return prInforma(TipoDocto, QStringLiteral("O tipo de documento não pode ficar em branco."));
  }
  if (CodDocto->text().trimmed().isEmpty()) {
    BtPesqDocClick();
    return false;
  }
  TConsulta q(conexao());
  // The values are read below by position, so a change in the order of these columns must be
  // repeated in the Fields(), valor() and data() indexes.
  q.setSQL(QStringLiteral("Select SITUACAO, ORDEM, VALORDOCTO, VALORPAGO, VALORDESC, DT_EMISSAO, DT_VENCIMENTO From "
                          "DOCUPAG Where CODEMPRESA = :E And TIPODOCTO = :T And CODDOCTO = :D And CODFORNEC = :F"));
  q.ParamByName(QStringLiteral("E")).setAsString(EmpresaAtual);
  q.ParamByName(QStringLiteral("T")).setAsString(TipoDocto->text().trimmed());
  q.ParamByName(QStringLiteral("D")).setAsString(CodDocto->text().trimmed());
  q.ParamByName(QStringLiteral("F")).setAsString(CodFornec->text().trimmed());
  q.Open();
  if (q.IsEmpty()) return pgRecusa(CodDocto, QStringLiteral("Não há documento cadastrado."), true);
  const QString situacao = q.Fields(0).AsString().trimmed();
  if (situacao == QLatin1String("2")) {
    TMessageUtil::FAlerta(QStringLiteral("Documento já liquidado."));
    CodFornec->clear();
    MostraFornec->clear();
    TMessageUtil::PFoco(CodFornec);
    return false;
  }
  if (q.Fields(1).AsString().trimmed() == QLatin1String("2"))
    return pgRecusa(CodDocto, QStringLiteral("Movimentos incompatíveis."), true);
  // A liquidated payable was refused above; an unknown situation is refused here.
  if (!TProrrogacaoPagarBO::FSituacaoProrrogavel(situacao))
    return pgRecusa(CodDocto, TProrrogacaoPagarBO::FMsgSituacao(situacao), true);
  // A null amount counts as 0 and a null date becomes an invalid QDate, which the later date
  // checks skip.
  const auto valor = [&q](int i) { return q.Fields(i).IsNull() ? 0.0 : q.Fields(i).AsFloat(); };
  const auto data = [&q](int i) { return q.Fields(i).IsNull() ? QDate() : q.Fields(i).AsDateTime().date(); };
  m_situacao = situacao;
  m_valorDocto = valor(2);
  m_valorPago = valor(3);
  m_valorDesc = valor(4);
  m_emissao = data(5);
  m_vencimento = data(6);
  PMostraDados();
  PHabilitaCabecalho(false);
  PHabilitaDados(true);
  TMessageUtil::PFoco(NovoVenc);
  return true;
}

// ValorDocto shows the open amount, not the face value, and is the least the new value may be. An
// invalid date gives an empty text.
void TFProrrogaPag::PMostraDados()
{
  QString texto = pgDescSituacao(m_situacao);
  if (m_situacao == QLatin1String("7")) texto = QStringLiteral("Creditado        ");
  DescSituacao->setText(texto);
  DescSituacao->setVisible(true);
  Dt_Emissao->setText(m_emissao.toString(kPrFormatoData));
  Dt_Vencimento->setText(m_vencimento.toString(kPrFormatoData));
  ValorDocto->setValue(FValorAberto());
  DifDias->setText(QStringLiteral("0"));
  DifValor->setValue(0);
}

// Both groups are disabled while the list is up, so the user moves on by choosing a row or
// clearing the window. Blank fields are left out of the filter, and a type or number already typed
// narrows the list.
void TFProrrogaPag::BtPesqDocClick()
{
  if (!BtPesqDoc->isEnabled()) return;
  if (!FValidaFornecedor() || !FValidaTipoDocto()) return;
  PHabilitaCabecalho(false);
  PHabilitaDados(false);
  // Each condition added here has a parameter set below under the same test; the two must change
  // together, or a parameter is set that the SQL lacks, or one stays unset. With only company and
  // supplier filled, the filter is those two plus the situations.
  QStringList condicoes;
  if (!EmpresaAtual.trimmed().isEmpty()) condicoes << QStringLiteral("(CODEMPRESA = :PCODEMPRESA)");
  if (!CodFornec->text().trimmed().isEmpty()) condicoes << QStringLiteral("(CODFORNEC = :PCODFORNEC)");
  if (!TipoDocto->text().trimmed().isEmpty()) condicoes << QStringLiteral("(TIPODOCTO = :PTIPODOCTO)");
  if (!CodDocto->text().trimmed().isEmpty()) condicoes << QStringLiteral("(CODDOCTO = :PCODDOCTO)");
  // Always present, so WHERE is never left empty, and bracketed as a whole, since AND binds
  // tighter than OR.
  condicoes << QStringLiteral("((Situacao = :PSituacao1) OR (Situacao = :PSituacao3) OR (Situacao = :PSituacao5))");
  TConsulta q(conexao());
  q.setSQL(QStringLiteral("SELECT * FROM DOCUPAG WHERE ") + condicoes.join(QStringLiteral(" AND ")));
  if (!EmpresaAtual.trimmed().isEmpty()) q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(EmpresaAtual);
  if (!CodFornec->text().trimmed().isEmpty())
    q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(CodFornec->text().trimmed());
  if (!TipoDocto->text().trimmed().isEmpty())
    q.ParamByName(QStringLiteral("PTIPODOCTO")).setAsString(TipoDocto->text().trimmed());
  if (!CodDocto->text().trimmed().isEmpty())
    q.ParamByName(QStringLiteral("PCODDOCTO")).setAsString(CodDocto->text().trimmed());
  q.ParamByName(QStringLiteral("PSituacao1")).setAsString(QStringLiteral("1"));
  q.ParamByName(QStringLiteral("PSituacao3")).setAsString(QStringLiteral("3"));
  q.ParamByName(QStringLiteral("PSituacao5")).setAsString(QStringLiteral("5"));
  q.Open();
  SgPesqDoc->setRowCount(1);
  const QStringList titulos = {QStringLiteral("TD"), QStringLiteral("Documento"), QStringLiteral("Valor"),
                               QStringLiteral("Vencimento"), QStringLiteral("Cliente")};
  for (int c = 0; c < titulos.size(); ++c) SgPesqDoc->setItem(0, c, new QTableWidgetItem(titulos.at(c)));
  const auto valor = [&q](const char* nome) {
    const TCampo& f = q.FieldByName(QString::fromLatin1(nome));
    return f.IsNull() ? 0.0 : f.AsFloat();
  };
  for (; !q.Eof(); q.Next()) {
    const int r = SgPesqDoc->rowCount();
    SgPesqDoc->setRowCount(r + 1);
    const double aberto =
      valor("VALORDOCTO") - valor("VALORDESC") - valor("VALORPAGO") + valor("JUROSMULTA");
    const TCampo& venc = q.FieldByName(QStringLiteral("DT_VENCIMENTO"));
    const QStringList linha = {q.FieldByName(QStringLiteral("TIPODOCTO")).AsString().trimmed(),
                               q.FieldByName(QStringLiteral("CODDOCTO")).AsString().trimmed(),
                               FFormataValor(QStringLiteral("###,###,###,##0.00"), aberto).trimmed(),
                               venc.IsNull() ? QString() : venc.AsDateTime().date().toString(kPrFormatoData),
                               q.FieldByName(QStringLiteral("CODFORNEC")).AsString().trimmed()};
    for (int c = 0; c < linha.size(); ++c) SgPesqDoc->setItem(r, c, new QTableWidgetItem(linha.at(c)));
  }
  SgPesqDoc->setVisible(true);
  // Starts on the first payable, or on the title row when none was found; PEscolheDaLista ignores
  // a choice there.
  SgPesqDoc->setCurrentCell(SgPesqDoc->rowCount() > 1 ? 1 : 0, 0);
  SgPesqDoc->setFocus();
}

// Copies only the keys from the list and lets FValidaDocumento read the payable again, so the
// values used come from the table and every refusal applies here too. The supplier comes from the
// row because the list may cover more than one.
void TFProrrogaPag::PEscolheDaLista()
{
  const int r = SgPesqDoc->currentRow();
  if (r < 1 || !SgPesqDoc->item(r, 1)) return;
  TipoDocto->setText(SgPesqDoc->item(r, 0)->text());
  CodDocto->setText(SgPesqDoc->item(r, 1)->text());
  if (SgPesqDoc->item(r, 4)) CodFornec->setText(SgPesqDoc->item(r, 4)->text());
  SgPesqDoc->setVisible(false);
  // Enabled first, so that a refusal can put the focus back in a header field.
  PHabilitaCabecalho(true);
  FValidaDocumento();
}

// Refuses a date earlier than the movement date, the current due date or the issue date; an equal
// date passes. A reference date that is missing or invalid is not compared. Leaving through Sair
// skips the checks.
bool TFProrrogaPag::NovoVencExit2()
{
  if (focusWidget() == BtSair) return true;
  const QString texto = pgCompletaData(prTextoData(NovoVenc));
  const QDate d = QDate::fromString(texto.trimmed(), kPrFormatoData);
  if (!d.isValid()) return pgRecusa(NovoVenc, QStringLiteral("Data inválida."), true);
  // The completed date is written back because BtOkClick parses the field without completing it
  // again.
  NovoVenc->setText(texto);
  const QDate movimento = QDate::fromString(DataMovAtual.trimmed(), kPrFormatoData);
  if (movimento.isValid() && d < movimento)
    return pgRecusa(NovoVenc, QStringLiteral("Data de prorrogação não pode ser inferior a data do movimento."), true);
  if (m_vencimento.isValid() && d < m_vencimento)
    return pgRecusa(NovoVenc, QStringLiteral("Data de prorrogação não pode ser inferior a data de vencimento atual."), true);
  if (m_emissao.isValid() && d < m_emissao)
    return pgRecusa(NovoVenc, QStringLiteral("Data de prorrogação não pode ser inferior a data de emissão."), true);
  return true;
}

// From the 10th to the 25th of a month DifDias shows 15. The open amount is proposed only after
// Enter on the date and while the new value is zero, so a typed amount is kept and OK does not
// fill one in.
void TFProrrogaPag::NovoValorEnter(bool comEnter)
{
  const QDate d = QDate::fromString(pgCompletaData(prTextoData(NovoVenc)).trimmed(), kPrFormatoData);
  if (d.isValid() && m_vencimento.isValid()) DifDias->setText(QString::number(m_vencimento.daysTo(d)));
  if (comEnter && FArredonda(NovoValor->Value(), 2) == 0) NovoValor->setValue(FValorAberto());
}

// With 650.00 open, 649.99 is refused and reset to 0, 650.00 passes with a difference of 0.00 and
// 700.00 with 50.00.
bool TFProrrogaPag::NovoValorExit2()
{
  if (focusWidget() == BtSair) return true;
  const double v = FArredonda(NovoValor->Value(), 2);
  const auto recusa = [this](const QString& m) {
    TMessageUtil::FAlerta(m);
    NovoValor->setValue(0);
    TMessageUtil::PFoco(NovoValor);
    return false;
  };
  if (v < 0) return recusa(QStringLiteral("Valor não pode ser inferior a zero."));
  if (v < FValorAberto()) return recusa(QStringLiteral("Novo valor não pode ser inferior ao valor do documento atual."));
  DifValor->setValue(FArredonda(v - FValorAberto(), 2));
  return true;
}

// Both checks run again because OK can be clicked without Enter having been pressed in either
// field. They come first, since the date check also completes the text read below.
void TFProrrogaPag::BtOkClick()
{
  if (!NovoVencExit2() || !NovoValorExit2()) return;
  if (CodFornec->text().trimmed().isEmpty()) {
    pgRecusa(CodFornec, QStringLiteral("O fornecedor não pode ficar em branco."), false);
    return;
  }
  if (CodDocto->text().trimmed().isEmpty()) {
    pgRecusa(CodDocto, QStringLiteral(" Número do documento não pode ficar em branco."), false);
    return;
  }
  NovoValorEnter(false);
  TProrrogacaoPagar p;
  p.CodEmpresa = EmpresaAtual;
  p.TipoDocto = TipoDocto->text().trimmed();
  p.CodDocto = CodDocto->text().trimmed();
  p.CodFornec = CodFornec->text().trimmed();
  // The Visto fields carry the payable as read when it was chosen, not as it stands in the table
  // now.
  p.SituacaoVista = m_situacao;
  p.ValorDoctoVisto = m_valorDocto;
  p.ValorPagoVisto = m_valorPago;
  p.ValorDescVisto = m_valorDesc;
  p.VencimentoVisto = m_vencimento;
  p.NovoVencimento = QDate::fromString(prTextoData(NovoVenc).trimmed(), kPrFormatoData);
  p.NovoValor = NovoValor->Value();
  // Only EProrrogacaoPagar is handled here; any other exception leaves the method with the fields
  // still filled. Both a refusal and a success end in a cleared window, so a refused payable has
  // to be chosen again.
  try {
    TProrrogacaoPagarBO(TConexoesPrograma::get()->DbOrvalis()).FProrrogar(p);
  } catch (const EProrrogacaoPagar& e) {
    TMessageUtil::FAlerta(e.mensagem());
    BtLimparClick();
    return;
  }
  BtLimparClick();
}

// ------------------------------------------------------------------ keys

bool TFProrrogaPag::FTeclaEnter()
{
  // Every path returns true, so Enter never reaches the base handling; a field not named below
  // just passes the focus on.
  QWidget* f = focusWidget();
  if (f && pgClicaBotao(f)) return true;
  if (pgNaGrade(SgPesqDoc, f)) {
    PEscolheDaLista();
    return true;
  }
  if (f == CodFornec) {
    // FValidaFornecedor may have moved the focus already; a second step would skip a field.
    if (FValidaFornecedor() && !CodFornec->text().trimmed().isEmpty() && focusWidget() == CodFornec) focusNextChild();
    return true;
  }
  if (f == TipoDocto || f == MostraTipoDoc) {
    if (TipoDocto->text().trimmed().isEmpty()) {
      MostraTipoDoc->setFocus();
      MostraTipoDoc->showPopup();
      return true;
    }
    FValidaTipoDocto();
    return true;
  }
  if (f == CodDocto) {
    FValidaDocumento();
    return true;
  }
  if (f == NovoVenc) {
    if (NovoVencExit2()) {
      NovoValor->setFocus();
      NovoValorEnter(true);
    }
    return true;
  }
  if (f == NovoValor) {
    if (NovoValorExit2()) BtOk->setFocus();
    return true;
  }
  focusNextChild();
  return true;
}

// Esc undoes in stages: a search list or a typed supplier is cleared, otherwise an open type list
// is closed, and only with neither does the window close.
bool TFProrrogaPag::FTeclaEsc()
{
  // A list shown or a supplier typed: everything is cleared, even with the
  // type list dropped down.
  if (SgPesqDoc->isVisible() || !CodFornec->text().trimmed().isEmpty()) {
    if (MostraTipoDoc->ListVisible()) MostraTipoDoc->hidePopup();
    BtLimparClick();
    return true;
  }
  if (MostraTipoDoc->ListVisible()) {
    MostraTipoDoc->hidePopup();
    TipoDocto->clear();
    TMessageUtil::PFoco(TipoDocto);
    return true;
  }
  close();
  return true;
}

// Goes through the button, so the key does just what a click does; with the button disabled the
// key is still consumed.
bool TFProrrogaPag::FTeclaF12()
{
  if (BtPesqDoc->isEnabled()) BtPesqDoc->click();
  return true;
}
