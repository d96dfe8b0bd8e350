/*
 * Helpers that build the payables windows' controls, fill their lookup lists and route Enter and
 * Esc between fields. A code field and its list are linked by two signals: textChanged carries the
 * text to the list's key, and activated, emitted when the user picks a row, carries the choice
 * back and then moves the focus. The routing helpers return true when they took the key, so the
 * window can stop handling it. No window state is kept here; the supplier search hands over its
 * choice in global variables.
 */
#include "payables/comum/UApoioJanelasPagar.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/datas/UDatas.h"
#include "core/controles/UFrmBasico.h"
#include "core/controles/UFuncoesForm.h"
#include "core/controles/UFuncoesGrade.h"
#include "core/controles/UNumEdit.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/modulos/UDm2.h"
#include "parties/pesquisas/UPesqFornece.h"
#include <QAbstractItemView>
#include <algorithm>
#include <vector>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStringList>
#include <QVariant>

// Everything but digits is dropped wherever it stands: "1.02-3" gives "1023", and a text holding
// just mask separators gives "".
QString pgDigitos(const QString& texto)
{
  QString r;
  for (QChar c : texto)
    if (c.isDigit()) r += c;
  return r;
}

QString pgCompletaData(const QString& texto)
{
  try {
    return FCompletaData(texto);
  } catch (const EConversao&) {
    // Only a failed conversion is absorbed here; an exception of another type still reaches the
    // caller.
    return texto;
  }
}

QString pgDescSituacao(const QString& situacao)
{
  static const QStringList textos = {QStringLiteral("Aberto          "), QStringLiteral("Liquidado       "),
                                     QStringLiteral("Parc. Liquidado "), QStringLiteral("Cancelado       "),
                                     QStringLiteral("Em Protesto     "), QStringLiteral("Devolvido       "),
                                     QStringLiteral("Creditado       ")};
  // toInt gives 0 for an empty or non-numeric code, which the range test then turns into "". For "
  // 3 " the trimmed value is 3 and the text is the one at index 2, "Parc. Liquidado ".
  const int i = situacao.trimmed().toInt();
  return i >= 1 && i <= 7 ? textos.at(i - 1) : QString();
}

bool pgRecusa(QLineEdit* campo, const QString& mensagem, bool limpa)
{
  // The field takes the focus before the box too: the window keeps the
  // widget focused when it lost the activation and gives it back when the
  // box closes, which would be the field after the one refused.
  TMessageUtil::PFoco(campo);
  TMessageUtil::FAlerta(mensagem);
  // Clearing also fires textChanged, so a list linked to this field loses its key along with the
  // text.
  if (limpa) campo->clear();
  TMessageUtil::PFoco(campo);
  // A refused value left in the field is selected: what the user types next replaces it.
  if (!limpa && campo->hasFocus()) campo->selectAll();
  return false;
}

QPushButton* pgBotao(QWidget* pai, const QString& texto, const char* nome)
{
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setAutoDefault(false);
  return b;
}

void pgMaiusculas(QLineEdit* campo)
{
  // textEdited comes from the user's typing and not from setText, so the setText below does not
  // call this handler again. For the same reason, text written by code is not capitalised. setText
  // leaves the cursor at the end, hence the position saved and put back.
  QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& t) {
    if (t != t.toUpper()) {
      const int pos = campo->cursorPosition();
      campo->setText(t.toUpper());
      campo->setCursorPosition(pos);
    }
  });
}

TNumEdit* pgValor(QWidget* pai, const char* nome)
{
  auto* e = new TNumEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setDecimals(2);
  return e;
}

void pgPreparaGradeEscolha(QTableWidget* grade)
{
  grade->verticalHeader()->setVisible(false);
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->setVisible(false);
}

void pgTamanhoInicial(TFrmBasico* janela, int largura, int altura, QWidget* resultado)
{
  if (resultado) PGuardaLugarOculto(resultado);
  janela->setTamanhoInicial(QSize(largura, altura));
}

void pgMedeCalendario(QTableWidget* calendario, int largura)
{
  // The style and its font must be applied before anything is measured, or the widths would be
  // those of another font.
  calendario->ensurePolished();
  const int margem =
    2 * (calendario->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, calendario) + 1) + 3;
  const int dia = calendario->fontMetrics().horizontalAdvance(QStringLiteral("00 9.999.999,99")) + margem;
  // A column keeps the largest of its present width, `largura` and the sample day: with 60, 80 and
  // 110 it becomes 110. Measuring again can therefore widen a column but not narrow it.
  for (int c = 0; c < calendario->columnCount(); ++c)
    calendario->setColumnWidth(c, qMax(calendario->columnWidth(c), qMax(largura, dia)));
  PAlargaColunasAoConteudo(calendario);
  // The size starts from the frame on both sides and adds columns and rows, so it has to come
  // after the last widening. Header views are not counted: a visible one would take its room from
  // the cells.
  QSize tamanho(2 * calendario->frameWidth(), 2 * calendario->frameWidth());
  for (int c = 0; c < calendario->columnCount(); ++c) tamanho.rwidth() += calendario->columnWidth(c);
  for (int l = 0; l < calendario->rowCount(); ++l) tamanho.rheight() += calendario->rowHeight(l);
  calendario->setFixedSize(tamanho);
}

bool pgNaGrade(const QTableWidget* grade, const QWidget* deixado)
{
  // isAncestorOf is false for the grid itself, hence the separate comparison; the second test
  // covers its viewport and any editor inside it.
  return grade->isVisible() && (deixado == grade || grade->isAncestorOf(deixado));
}

bool pgClicaBotao(QWidget* deixado)
{
  auto* b = qobject_cast<QPushButton*>(deixado);
  if (!b) return false;
  // click() does nothing on a disabled button, yet the result is still true and the key counts as
  // taken.
  b->click();
  return true;
}

void pgPesquisaFornecedor(QLineEdit* codigo, QLineEdit* nome)
{
  // A search that ends without a choice leaves both fields as they were.
  if (!TFPesqFornece::FPesquisa()) return;
  codigo->setText(VCodFornecPesq);
  nome->setText(VNomeFornecPesq);
}

QLineEdit* pgEditData(QWidget* pai, const char* nome)
{
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  // With a mask, text() keeps the separators: an empty field reads "//", so isEmpty() does not
  // tell whether a date was typed.
  e->setInputMask(QStringLiteral("99/99/9999;_"));
  return e;
}

void pgEncheLista(TConexaoBanco* cn, TComboLookup* lista, const QString& sql, const char* chave, const char* texto)
{
  pgEncheLista(cn, lista, sql, chave, texto, QStringList());
}

void pgEncheLista(TConexaoBanco* cn, TComboLookup* lista, const QString& sql, const char* chave, const char* texto,
                  const QStringList& valores)
{
  lista->clear();
  TConsulta q(cn);
  q.setSQL(sql);
  // The parameters are numbered from 0 in list order: two values fill P0 and P1, and the SQL has
  // to name them so.
  for (int i = 0; i < valores.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i)).setAsString(valores[i]);
  q.Open();
  auto campo = [&q](const char* nome) {
    TCampo* c = q.FindField(QString::fromLatin1(nome));
    return c && !c->IsNull() ? c->AsString().trimmed() : QString();
  };
  for (; !q.Eof(); q.Next()) lista->adicionaItem(campo(texto), campo(chave));
  // A combo box filled from empty makes its first item current; the null key undoes that, so the
  // user starts with nothing chosen.
  lista->setKeyValue(QVariant());
}

void pgLigaCodigoLista(TFrmBasico* janela, QLineEdit* codigo, TComboLookup* lista, const std::function<void()>& aoEscolher,
                       const std::function<void()>& avanca)
{
  QObject::connect(codigo, &QLineEdit::textChanged, lista, [lista](const QString& t) {
    lista->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed().toUpper()));
  });
  // setKeyValue from the handler above does not emit activated, so typing does not come through
  // here. The code is written before aoEscolher runs, which can therefore read the new one. avanca
  // is called without a test and must not be empty.
  QObject::connect(lista, qOverload<int>(&QComboBox::activated), janela, [janela, codigo, lista, aoEscolher, avanca] {
    if (!lista->KeyValue().isNull()) codigo->setText(lista->KeyValue().toString());
    if (aoEscolher) aoEscolher();
    if (!janela->FUltimaTeclaEsc() && !janela->FUltimaTeclaEnter()) avanca();
  });
}

void pgEncheLista(TConsulta& tabela, TComboLookup* lista, const char* chave, const char* texto, const char* ordem,
                  bool comChave)
{
  struct TItem {
    QString ordem, texto, chave;
  };
  std::vector<TItem> itens;
  const auto campo = [&tabela](const char* nome) {
    TCampo* c = tabela.FindField(QString::fromLatin1(nome));
    return c && !c->IsNull() ? c->AsString().trimmed() : QString();
  };
  // The rows are copied first because walking them moves the table's own cursor, which is put back
  // on the first row afterwards.
  for (tabela.First(); !tabela.Eof(); tabela.Next()) {
    const QString k = campo(chave);
    itens.push_back({campo(ordem), comChave ? campo(texto) + QStringLiteral(" - ") + k : campo(texto), k});
  }
  tabela.First();
  // The order column is compared as text, so "10" comes before "9" unless the codes are
  // zero-padded.
  std::stable_sort(itens.begin(), itens.end(), [](const TItem& a, const TItem& b) { return a.ordem < b.ordem; });
  lista->clear();
  for (const TItem& i : itens) lista->adicionaItem(i.texto, i.chave);
  lista->setKeyValue(QVariant());
}

void pgLigaCodigoLista(TFrmBasico* janela, QLineEdit* codigo, TComboLookup* lista, TDm2& dm2, TConsulta& tabela,
                       const std::function<void()>& avanca)
{
  QObject::connect(codigo, &QLineEdit::textChanged, lista, [lista](const QString& t) {
    lista->setKeyValue(t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed().toUpper()));
  });
  // Slots run in the order they were connected, so whatever this call connects to the list's
  // activated signal runs before the handler below moves the focus.
  dm2.PLigaLista(tabela, lista, codigo);
  QObject::connect(lista, qOverload<int>(&QComboBox::activated), janela, [janela, avanca] {
    if (!janela->FUltimaTeclaEsc() && !janela->FUltimaTeclaEnter()) avanca();
  });
}

void pgLigaContaCaixa(TFrmBasico* janela, QLineEdit* conta, TComboLookup* lista, const std::function<void()>& avanca)
{
  QObject::connect(conta, &QLineEdit::textChanged, lista, [conta, lista] {
    // The key is the bare digits, so the list must be filled with accounts without separators.
    const QString d = pgDigitos(conta->text());
    lista->setKeyValue(d.isEmpty() ? QVariant() : QVariant(d));
  });
  QObject::connect(lista, qOverload<int>(&QComboBox::activated), janela, [janela, conta, lista, avanca] {
    if (!lista->KeyValue().isNull()) conta->setText(lista->KeyValue().toString());
    if (avanca && !janela->FUltimaTeclaEsc() && !janela->FUltimaTeclaEnter()) avanca();
  });
}

bool pgEnterCodigo(TFrmBasico* janela, QLineEdit* codigo, TComboLookup* lista, bool ok, QWidget* proximo)
{
  // After a failed check the key is still taken, which leaves the focus where the check put it.
  if (!ok) return true;
  if (codigo->text().trimmed().isEmpty()) {
    TMessageUtil::PFoco(lista);
    lista->showPopup();
    return true;
  }
  if (proximo) TMessageUtil::PFoco(proximo);
  else PMoveFoco(janela, true);
  return true;
}

namespace {
// The control Enter moves to after `w`: the next enabled, visible one that takes the Tab.
QWidget* pgControleDepois(QWidget* janela, QWidget* w)
{
  // The focus chain is a ring, so reaching `w` again means nothing was found. Controls with a
  // focus proxy are passed over because they hand the focus to another widget.
  for (QWidget* p = w->nextInFocusChain(); p && p != w; p = p->nextInFocusChain())
    if (janela->isAncestorOf(p) && p->isVisible() && p->isEnabled() && (p->focusPolicy() & Qt::TabFocus) &&
        !p->focusProxy())
      return p;
  return nullptr;
}
} // namespace

bool pgEnterPassaLista(TFrmBasico* janela, QLineEdit* codigo)
{
  if (!codigo) return false;
  auto* lista = qobject_cast<TComboLookup*>(pgControleDepois(janela, codigo));
  if (!lista || lista->HelpKeyword() != codigo->objectName()) return false;
  // A masked field is judged by its digits, since its separators remain in the text when nothing
  // was typed.
  const QString texto = codigo->inputMask().isEmpty() ? codigo->text() : pgDigitos(codigo->text());
  if (texto.trimmed().isEmpty()) {
    TMessageUtil::PFoco(lista);
    if (!FListaAberta(lista)) lista->showPopup();
    return true;
  }
  if (QWidget* depois = pgControleDepois(janela, lista)) TMessageUtil::PFoco(depois);
  return true;
}

bool pgEscListaAberta(std::initializer_list<TListaCodigoPg> listas)
{
  for (const TListaCodigoPg& l : listas) {
    if (!FListaAberta(l.lista)) continue;
    l.lista->hidePopup();
    // On a linked field this also resets the list's key, so the row highlighted when Esc was
    // pressed is not kept.
    l.codigo->clear();
    TMessageUtil::PFoco(l.proximo);
    return true;
  }
  return false;
}

bool pgEventoEsc(const QEvent* evento)
{
  // The type is tested first because the cast is valid just for key events. One press of Esc can
  // answer true twice, as the shortcut check and as the key press.
  return (evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress) &&
         static_cast<const QKeyEvent*>(evento)->key() == Qt::Key_Escape;
}
