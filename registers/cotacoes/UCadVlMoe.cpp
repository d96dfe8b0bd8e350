/*
 * Drives the register of currency quotations, whose key is typed in two steps, first the currency
 * and then the date. The base form supplies the modes, held in Opcao() as "I", "A", "E" or "C",
 * while this class decides which fields are open and checks them. FValidaDataCotacao is the
 * turning point: once both key parts are known it looks for the row and then accepts, refuses,
 * deletes, shows or opens it for editing, depending on the mode. The rules and messages come from
 * TCotacaoBO, and the checks compare returned messages to choose which fields to clear.
 */
#include "registers/cotacoes/UCadVlMoe.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UDadosMemoria.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "registers/cotacoes/UCotacaoBO.h"
#include "registers/cotacoes/UFFiltroMoeda.h"
#include "registers/master/UTabelaCadastro.h"
#include "registers/moedas/UIdenMoeDao.h"
#include "registers/moedas/UMoedaBO.h"
#include "ui_UCadVlMoe.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
// A quotation date is searched and stored as midnight of its day, so a date typed in the field can
// match the key in the table.
QDateTime dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
} // namespace

// Static because the constructor passes the result to the base class, before this object exists.
TConfigCadastro TCadVlMoe::configuracao()
{
  TConfigCadastro c;
  c.nomeJanela = QStringLiteral("CadVlMoe");
  c.legenda = QStringLiteral("Cadastro de Valores de Moedas");
  c.tabela = QStringLiteral("VLMOEDA");
  c.camposChave = {QStringLiteral("CODMOEDA"), QStringLiteral("DATACOTACAO")};
  c.larguraChave = TMoedaBO::kLarguraCodigo;
  c.chaveNumerica = true;
  c.tabelaIntegracao = QStringLiteral("VlMoeda");
  c.msgTabelaVazia = msgcotacao::kSemCotacao;
  c.msgConfirmaExclusao = msgcotacao::kConfirmaExclusao;
  c.inclusaoLimpaCampos = false;  // Inclusão keeps what the fields show
  c.consultaHabilitaOk = true;
  c.nomeGrade = QStringLiteral("DBGrid1");
  c.colunasGrade = {{QStringLiteral("CODMOEDA"), QStringLiteral("Código"), 50},
                    {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 150},
                    {QStringLiteral("DATACOTACAO"), QStringLiteral("Data Cotação"), 90},
                    {QStringLiteral("VALORCOTACAO"), QStringLiteral("Valor"), 110, true, Qt::AlignRight | Qt::AlignVCenter}};
  return c;
}

TCadVlMoe::TCadVlMoe(QWidget* pai) : TFrmCadastro(configuracao(), pai), ui(std::make_unique<Ui::TCadVlMoeCampos>())
{
  ui->setupUi(painelCampos());
  ui->ValorCotacao->setDecimals(4);
  ui->ValorCotacao->setShowSeparator(true);
  ui->ValorCotacao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  setCampoChave(ui->CodMoeda);
  adicionaCampo({QString(), ui->MostraMoeda, true, false});
  // The reader gives a null value for an incomplete or impossible date, and the writer turns null
  // back into an empty field, so no invalid date travels between field and table.
  adicionaCampo({QStringLiteral("DATACOTACAO"), ui->DataCotacao, true, false, [this] { return FValidaDataCotacao(); },
                 [this] {
                   const QDate d = dataDigitada();
                   return d.isValid() ? QVariant(dia(d)) : QVariant();
                 },
                 [this](const QVariant& v) {
                   if (v.isNull()) ui->DataCotacao->clear();
                   else ui->DataCotacao->setText(v.toDateTime().date().toString(kFormatoData));
                 }});
  adicionaCampo({QStringLiteral("VALORCOTACAO"), ui->ValorCotacao, true, true, [this] { return FValidaValorCotacao(); }});

  // The code and its list move together.
  connect(ui->CodMoeda, &QLineEdit::textChanged, this, [this](const QString& t) {
    // While the user picks from the list, the list itself sets the code; the focus test stops that
    // change from coming back to it. Otherwise a typed "2" is padded to "02" to find its item, and
    // an empty code clears the choice.
    if (!ui->MostraMoeda->hasFocus())
      ui->MostraMoeda->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(FZeroEsquerda(t, TMoedaBO::kLarguraCodigo)));
  });
  // QComboBox emits activated only for a choice made by the user, so the setKeyValue calls in this
  // class do not trigger it.
  connect(ui->MostraMoeda, qOverload<int>(&QComboBox::activated), this,
          [this] { ui->CodMoeda->setText(ui->MostraMoeda->KeyValue().toString()); });

  // The grid's description column shows the currency's description.
  const int colunaDescricao = 1;
  grade()->setDesenhoCelula([this, colunaDescricao](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
    // False is returned, with nothing painted, for the cells this callback does not handle.
    if (i.column() != colunaDescricao || !grade()->dados()) return false;
    QStyleOptionViewItem opcao(o);
    // The row holds only the code; a code missing from m_descricoes gives an empty text and a
    // blank cell.
    opcao.text = m_descricoes.value(grade()->dados()->valor(i.row(), QStringLiteral("CODMOEDA")).toString().trimmed());
    const QWidget* w = opcao.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &opcao, p, w);
    return true;
  });

  // Inclusão and Lista have rules of their own.
  disconnect(BtInc(), &QPushButton::clicked, this, &TFrmCadastro::BtIncClick);
  connect(BtInc(), &QPushButton::clicked, this, &TCadVlMoe::BtIncluirClick);
  disconnect(BtLista(), &QPushButton::clicked, this, &TFrmCadastro::BtListaClick);
  connect(BtLista(), &QPushButton::clicked, this, &TCadVlMoe::BtListarClick);

  carregaMoedas();
  PInicializa();
  if (tabela()->dados()) tabela()->dados()->setMascara(QStringLiteral("VALORCOTACAO"), QStringLiteral("###,##0.0000"));
}

TCadVlMoe::~TCadVlMoe()
{
  // The filter window is created without a parent, so it would outlive this form; the QPointer is
  // null if it has already gone.
  if (m_filtro) m_filtro->close();
}

void TCadVlMoe::carregaMoedas()
{
  m_descricoes.clear();
  // Clearing the combo loses its selection, so the key is kept here and set again after the
  // reload.
  const QVariant atual = ui->MostraMoeda->KeyValue();
  ui->MostraMoeda->clear();
  TIdenMoeDao dao(tabela()->conexao());
  // With no list returned, the combo and the descriptions simply stay empty.
  if (auto moedas = dao.listarTodas()) {
    for (int i = 0; i < moedas->Count(); ++i) {
      const TIdenMoe* m = moedas->Items(i);
      m_descricoes.insert(m->CODMOEDA, m->DESCRICAO);
      ui->MostraMoeda->adicionaItem(m->DESCRICAO + QStringLiteral("  ") + m->CODMOEDA, m->CODMOEDA);
    }
  }
  ui->MostraMoeda->setKeyValue(atual);
}

// The text must match the format in full: "15/3" gives an invalid date here, although
// FValidaDataCotacao can complete it.
QDate TCadVlMoe::dataDigitada() const { return QDate::fromString(ui->DataCotacao->text(), kFormatoData); }

void TCadVlMoe::BtIncluirClick()
{
  // The list is read again so that currencies registered since the form opened can be chosen.
  carregaMoedas();
  if (!TCotacaoBO(conexao()).FExisteMoeda()) {
    TMessageUtil::FAlerta(msgcotacao::kSemMoedaInclusao);
    return;
  }
  BtIncClick();
}

void TCadVlMoe::BtListarClick()
{
  // One filter window is kept at a time; a further click only brings it back to the front.
  if (!m_filtro) {
    m_filtro = new TFFiltroMoeda();
    // An MDI child beside this window when this window is one.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
      auto* sub = qobject_cast<QMdiSubWindow*>(w);
      if (!sub || !sub->mdiArea()) continue;
      QMdiSubWindow* moldura = sub->mdiArea()->addSubWindow(m_filtro);
      moldura->setAttribute(Qt::WA_DeleteOnClose);
      QPointer<QMdiSubWindow> guarda(moldura);
      // When the filter is destroyed its empty frame must go too. The QPointer covers a frame that
      // is already gone, and deleteLater waits for the event loop instead of deleting during the
      // signal.
      connect(m_filtro, &QObject::destroyed, moldura, [guarda] {
        if (guarda) guarda->deleteLater();
      });
      break;
    }
  }
  m_filtro->show();
  // Inside an MDI area the parent is the frame, which has to be shown as well.
  if (m_filtro->parentWidget()) m_filtro->parentWidget()->show();
  m_filtro->raise();
  m_filtro->activateWindow();
}

bool TCadVlMoe::FTabelaVaziaRecusada(TOperacaoCadastro operacao)
{
  carregaMoedas();
  // The emptiness test needs fresh data, since rows may have changed since the table was last
  // read.
  tabela()->Refresh();
  if (tabela()->IsEmpty()) {
    TMessageUtil::FAlerta(operacao == TOperacaoCadastro::Proximo ? msgcotacao::kSemCotacaoProximo
                                                                 : msgcotacao::kSemCotacao);
    return true;
  }
  if (!TCotacaoBO(conexao()).FExisteMoeda()) {
    TMessageUtil::FAlerta(msgcotacao::kSemMoeda);
    return true;
  }
  return false;
}

void TCadVlMoe::PExecutaOpcao()
{
  // The base sets its own field states first; the lines below adjust them and would be overwritten
  // in the other order.
  TFrmCadastro::PExecutaOpcao();
  if (Opcao() == u"I") {
    ui->ValorCotacao->setEnabled(true);
  } else if ((Opcao() == u"A" || Opcao() == u"E" || Opcao() == u"C") && !RegistroSelecionado()) {
    ui->MostraMoeda->setEnabled(true);
    ui->DataCotacao->setEnabled(true);
    // The value stays closed until FValidaDataCotacao finds the row, because it is not part of the
    // key.
    ui->ValorCotacao->setEnabled(false);
  }
}

bool TCadVlMoe::FValidaChave()
{
  QLineEdit* codigo = campoChave();
  // A closed key field was already accepted, so it is not checked again when Ok runs all the
  // checks.
  if (!codigo->isEnabled()) return true;
  QString texto = codigo->text();
  const QString erro = TCotacaoBO(conexao()).FValidaMoeda(texto);
  // FValidaMoeda rewrites the text, so "2" typed by the user shows as "02".
  codigo->setText(texto);
  if (erro == msgcotacao::kMoedaPadrao) {
    TMessageUtil::FAlerta(erro);
    codigo->clear();
    TMessageUtil::PFoco(codigo);
    return false;
  }
  if (!erro.isEmpty()) {
    TMessageUtil::FAlerta(erro);
    ui->MostraMoeda->setKeyValue(QVariant());
    codigo->clear();
    TMessageUtil::PFoco(codigo);
    return false;
  }
  if (!texto.isEmpty()) ui->MostraMoeda->setKeyValue(texto);
  // The focus moves on to the date, except when Ok holds it; an Ok in progress must not lose the
  // focus.
  if (!texto.isEmpty() && !BtOk()->hasFocus() && ui->DataCotacao->isEnabled()) TMessageUtil::PFoco(ui->DataCotacao);
  return true;
}

// A false result does not always mean an error: it also stops Ok after a deletion, or when a row
// has just been opened for alteration and its new value is still to be typed.
bool TCadVlMoe::FValidaDataCotacao()
{
  QDate data;
  if (ui->DataCotacao->isEnabled()) {
    QString texto = ui->DataCotacao->text();
    const QString erro = TCotacaoBO::FValidaData(texto, data);
    if (!erro.isEmpty()) {
      TMessageUtil::FAlerta(erro);
      ui->DataCotacao->clear();
      TMessageUtil::PFoco(ui->DataCotacao);
      return false;
    }
    ui->DataCotacao->setText(texto);
  } else {
    // With the date closed, as on the second pass of an alteration, the date on display is used as
    // it stands.
    data = dataDigitada();
  }

  // The order chosen for the grid is dropped and the rows are read again before the key is
  // searched.
  tabela()->setOrdem({});
  tabela()->Refresh();
  const bool achou = tabela()->Locate(QVariantList{FChaveDigitada(), dia(data)});
  if (!achou) {
    // In inclusion a missing row is the wanted result; in the other modes it is refused and the
    // fields are cleared.
    if (Opcao() == u"I") return true;
    TMessageUtil::FAlerta(msgcotacao::kCotacaoNaoCadastrada);
    PCamposLimpa();
    TMessageUtil::PFoco(campoChave());
    return false;
  }
  if (Opcao() == u"I") {
    TMessageUtil::FAlerta(msgcotacao::kCotacaoJaCadastrada);
    campoChave()->clear();
    ui->MostraMoeda->setKeyValue(QVariant());
    ui->DataCotacao->clear();
    TMessageUtil::PFoco(campoChave());
    return false;
  }

  // The value being altered stays as typed.
  if (Opcao() == u"A" && ui->ValorCotacao->isEnabled()) return true;
  // From here on the row exists and the mode is not inclusion, so its stored data can fill the
  // fields.
  PMostraDados();
  if (Opcao() == u"E") {
    BtOk()->setEnabled(false);
    PExclui(false);
    // The deletion was the whole of the operation: an Ok that got here has
    // nothing left to check (the fields are already cleared for the next one).
    return false;
  } else if (Opcao() == u"A") {
    // First pass of an alteration: only the value opens. When Ok runs the checks again, the
    // enabled value field makes the test above return early, before PMostraDados could replace
    // what was typed.
    PCamposNaoEnabled();
    ui->ValorCotacao->setEnabled(true);
    TMessageUtil::PFoco(ui->ValorCotacao);
    BtOk()->setEnabled(true);
    return false;
  } else if (Opcao() == u"C") {
    BtOk()->setEnabled(false);
    BtAnterior()->setEnabled(true);
    BtProximo()->setEnabled(true);
    BtAnterior()->show();
    BtProximo()->show();
    // The permission test comes after the navigation buttons are enabled, so it has the last word
    // on them.
    PTestaPermissao();
    PCamposNaoEnabled();
    TMessageUtil::PFoco(BtProximo());
    setRegistroSelecionado(true);
  }
  return true;
}

bool TCadVlMoe::FValidaValorCotacao()
{
  TNumEdit* valor = ui->ValorCotacao;
  if (!valor->isEnabled()) return true;
  // An empty field is passed as no value, which keeps it apart from a typed 0: the first is
  // refused, the second accepted.
  const QString erro = TCotacaoBO::FValidaValor(valor->text().trimmed().isEmpty() ? std::nullopt
                                                                                   : std::optional<double>(valor->Value()));
  if (erro.isEmpty()) return true;
  TMessageUtil::FAlerta(erro);
  // Only a refused number is cleared; a blank field has nothing to clear.
  if (erro == msgcotacao::kValorInvalido) valor->clear();
  TMessageUtil::PFoco(valor);
  return false;
}

bool TCadVlMoe::FValidaTudo()
{
  // The order matters: the date check searches with the code that the currency check has just
  // padded, and the first refusal stops the rest so that one message appears.
  if (!FValidaChave() || !FValidaDataCotacao() || !FValidaValorCotacao()) return false;
  // FValidaChave lets an empty code pass so the user can leave the field; Ok is where it is
  // finally refused.
  const QString erro = TCotacaoBO::FValidaMoedaPreenchida(campoChave()->text());
  if (erro.isEmpty()) return true;
  TMessageUtil::FAlerta(erro);
  TMessageUtil::PFoco(campoChave());
  return false;
}

QString TCadVlMoe::FChaveIntegracao()
{
  // The key is built from the table's current row, not from the fields, so the table must be on
  // the right quotation.
  return TCotacaoBO::FChaveIntegracao(tabela()->texto(QStringLiteral("CODMOEDA")),
                                      tabela()->valor(QStringLiteral("DATACOTACAO")).toDateTime().date());
}
