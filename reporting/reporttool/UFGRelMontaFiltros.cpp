/*
 * Turns a grid of filter definitions into labelled editors, checks what the user enters and passes
 * the values on as query parameters or expression literals. FMontaFiltros registers each object it
 * makes in a TListaFiltros, for naming and deletion, and each filter in m_controles, which the
 * event handlers search. Typing and combo choices keep editor and combo in step, and leaving a
 * field runs verifica. Callers should run FValidaFiltros before reading values, because it
 * completes dates and zero-fills codes. PLiberaFiltros ends a list's life, and the destructor
 * frees those still registered.
 */
#include "reporting/reporttool/UFGRelMontaFiltros.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UConsultasSomenteLeitura.h"
#include "core/bd/UFiltroDados.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include "core/controles/UServicosJanelas.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UFormataDataHora.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "reporting/reporttool/UQueryGroup.h"
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

using namespace ExprRelatorio;

namespace {

const char* const kMfPropLista = "orvListaFiltros";
const char* const kMfPropTipo = "orvTipoFiltro";
// Each 9 demands a digit and blanks show as underscores, so an untouched field reads "__/__/____"
// through displayText().
const QString kMfMascaraData = QStringLiteral("99/99/9999;_");

// Gaps inside the text survive as spaces: "12__" gives "12", but "1_2" gives "1 2", which
// mfSoDigitos then rejects.
QString mfSemMascara(const QString& s)
{
  QString r = s;
  r.replace(QLatin1Char('_'), QLatin1Char(' '));
  return r.trimmed();
}

bool mfDataVazia(const QString& texto)
{
  for (QChar c : texto)
    if (c != QLatin1Char('/') && c != QLatin1Char('_') && !c.isSpace()) return false;
  return true;
}

bool mfSoDigitos(const QString& s)
{
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (!c.isDigit()) return false;
  return true;
}

// Needs a four-digit year: "5/3/2024" gives 5 March 2024, while "05/03/24" gives a null date.
// "31/02/2024" fits the pattern but yields an invalid QDate, so callers must test isValid().
QDate mfData(const QString& texto)
{
  static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s*$)"));
  const auto m = re.match(texto);
  if (!m.hasMatch()) return {};
  return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// Dates take the same form as the date editors show, and other keys lose their padding, so
// verifica can compare a key with the typed text as plain strings.
QString mfTextoChave(const QVariant& v)
{
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  return v.toString().trimmed();
}

} // namespace

QObject* TListaFiltros::objeto(const QString& nome) const
{
  for (const auto& e : itens)
    if (e.first == nome) return e.second.data();
  return nullptr;
}

TFGRelMontaFiltros::TFGRelMontaFiltros(QWidget* pai) : QWidget(pai)
{
  setWindowTitle(QStringLiteral("Filtragem de Dados"));
  setObjectName(QStringLiteral("FGRelMontaFiltros"));
  hide();
}

// Works on a copy of the values because PLiberaFiltros removes each list from m_listas while the
// loop runs. Pointers callers still hold to these lists are dead afterwards.
TFGRelMontaFiltros::~TFGRelMontaFiltros()
{
  const QList<TListaFiltros*> listas = m_listas.values();
  for (TListaFiltros* l : listas) {
    TListaFiltros* p = l;
    PLiberaFiltros(p);
  }
}

void TFGRelMontaFiltros::setConexao(TConexaoBanco* c)
{
  m_modelo = c;
  // Dropped so that the next query builds a new runner on the new connection; execucao() creates
  // it on first use.
  m_execucao.reset();
}

TConsultasSomenteLeitura& TFGRelMontaFiltros::execucao()
{
  if (!m_execucao) m_execucao = std::make_unique<TConsultasSomenteLeitura>(m_modelo);
  return *m_execucao;
}

TConexaoBanco* TFGRelMontaFiltros::conexao() { return execucao().conexao(); }

int TFGRelMontaFiltros::alturaModelo() const
{
  // A throwaway editor gives the height under the current style and font; it sets the row pitch in
  // FMontaFiltros.
  QLineEdit modelo;
  return modelo.sizeHint().height();
}

int TFGRelMontaFiltros::alturaFolha(QWidget* painel) const
{
  // A new tab page has no final size yet, so its usable height is estimated from the panel less a
  // sample tab bar and a 4-pixel margin.
  QTabBar barra;
  barra.addTab(QStringLiteral("Filtros 1"));
  return painel->height() - barra.sizeHint().height() - 4;
}

// The look-up list: the table and both columns must exist before anything runs.
TConsultaLookupFiltro* TFGRelMontaFiltros::abreLookup(const QString& tabela, const QString& chave, const QString& listagem)
{
  // Table and column names cannot be bound as parameters and are joined into the SQL text below,
  // so only plain identifiers pass. The pattern also rejects a blank name before the catalogue is
  // asked.
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
  for (const QString& campo : {chave, listagem}) {
    bool existe = nome.match(tabela).hasMatch() && nome.match(campo).hasMatch();
    if (existe) {
      TConsulta q(conexao());
      q.setSQL(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :C"));
      // Firebird stores unquoted identifiers in upper case, so the names are raised to match its
      // catalogue.
      q.ParamByName(QStringLiteral("T")).setAsString(tabela.toUpper());
      q.ParamByName(QStringLiteral("C")).setAsString(campo.toUpper());
      q.Open();
      existe = q.Fields(0).AsInteger() > 0;
    }
    if (!existe)
      throw EBancoDados(QStringLiteral("Tabela ou campo de pesquisa não encontrado: %1.%2").arg(tabela, campo));
  }
  auto* c = new TConsultaLookupFiltro;
  // Kept because cascata rebuilds its query from this text and looks for the lower-case "from " in
  // it; changing that spelling would stop the group column from being added. "order by 2" sorts by
  // the listing column.
  c->sqlOriginal = QStringLiteral("select distinct ") + chave + QStringLiteral(", ") + listagem + QStringLiteral(" from ") + tabela +
                   QStringLiteral(" order by 2");
  TConsulta q(conexao());
  q.setSQL(c->sqlOriginal);
  execucao().abrir(q);
  c->colunas = q.nomesCampos();
  for (; !q.Eof(); q.Next()) c->linhas.append({q.valor(0), q.valor(1)});
  return c;
}

void TFGRelMontaFiltros::preencheCombo(Controle& c)
{
  if (!c.combo || !c.consulta) return;
  // Clearing and refilling would otherwise send index-change signals for choices the user never
  // made.
  const QSignalBlocker b(c.combo);
  c.combo->clear();
  std::unique_ptr<TFiltroDados> f;
  if (!c.consulta->filtro.isEmpty()) f = std::make_unique<TFiltroDados>(c.consulta->filtro, c.consulta->colunas);
  for (const auto& l : c.consulta->linhas)
    if (!f || f->aceita(l)) c.combo->adicionaItem(l.value(1).toString().trimmed(), mfTextoChave(l.value(0)));
  // A combo selects its first item when it is filled from empty; this leaves it with no choice.
  c.combo->setCurrentIndex(-1);
}

TListaFiltros* TFGRelMontaFiltros::FMontaFiltros(const TGradeFiltros& grade, QWidget* painel, const QString& nomeRelatorio)
{
  // Row 0 of the grid is a heading, so the loops start at 1. Columns 0 to 6 hold name, type, size,
  // caption, table, key column and listing column; value() gives an empty string past the end, so
  // short rows are accepted. The caller gets a list to release with PLiberaFiltros.
  auto* lista = new TListaFiltros;
  int numero = 1;
  // One above the highest live number: with lists 1 and 3 open the new one is 4, so no live list
  // is overwritten in m_listas.
  for (int n : m_listas.keys()) numero = std::max(numero, n + 1);
  lista->numero = numero;
  m_listas.insert(numero, lista);

  // Names starting with "*" mark helper objects, which validation and value reading skip; an
  // editor goes in under its bare filter name. Tab pages are not shown here, since their
  // grandparent is the QTabWidget and it decides which page is visible.
  const auto adiciona = [&](const QString& nome, QObject* o) {
    o->setProperty(kMfPropLista, numero);
    // Controls made on a panel already shown are shown with it.
    if (auto* w = qobject_cast<QWidget*>(o); w && w->parentWidget() && !qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
      w->show();
    lista->itens.append({nome, o});
  };

  try {
    const int h = alturaModelo();
    QWidget* destino = painel;
    QTabWidget* paginas = nullptr;
    int alturaUtil = painel->height();
    // The height needed counts every grid row, heading included: 10 rows at h = 24 need 8 + 240 =
    // 248 pixels, so a 200-pixel panel gets tab pages.
    if (painel->height() < 8 + int(grade.size()) * h) {
      paginas = new QTabWidget(painel);
      paginas->setGeometry(painel->rect());
      adiciona(QStringLiteral("*PageControl"), paginas);
      destino = new QWidget;
      paginas->addTab(destino, QStringLiteral("Filtros 1"));
      adiciona(QStringLiteral("*TabSheet"), destino);
      alturaUtil = alturaFolha(painel);
    }

    const QFontMetrics fm(painel->font());
    // One left edge for all editors, at least 48 pixels: a widest caption of 70 pixels gives 86,
    // which leaves a gap after labels placed at 8.
    int esquerda = 48;
    for (int i = 1; i < grade.size(); ++i)
      if (!grade[i].value(0).trimmed().isEmpty()) esquerda = std::max(esquerda, fm.horizontalAdvance(grade[i].value(3)) + 16);

    // Only a null member falls back to the logged session; a value set beforehand wins.
    const QString login = m_login.isNull() ? TServicosJanelas::FUsuarioLogado() : m_login;
    const QString codEmpresa = m_codEmpresa.isNull() ? TServicosJanelas::FFilialLogada() : m_codEmpresa;
    const QString nomeEmpresa = m_nomeEmpresa.isNull() ? TSessao::get()->getNomeEmpresa() : m_nomeEmpresa;
    bool usuarioNaFilial = false;
    if (!login.isEmpty()) {
      // The users' table keeps their passwords: the reports read it through its view.
      TConsulta q(conexao());
      q.setSQL("SELECT CODEMPRESA FROM " + FVisaoRelatorio(QStringLiteral("CADUSUA")) + " WHERE USUARIO = :PUSUARIO");
      q.ParamByName(QStringLiteral("PUSUARIO")).setAsString(login);
      execucao().abrir(q);
      // Stays false when the user has no row or a blank branch, and then the branch filter remains
      // editable.
      usuarioNaFilial = !q.IsEmpty() && !q.Fields(0).AsString().trimmed().isEmpty();
    }

    int topo = 4;
    for (int i = 1; i < grade.size(); ++i) {
      const QStringList& r = grade[i];
      const QString nome = r.value(0).trimmed();
      if (nome.isEmpty()) continue;
      // Shared between m_controles and the signal handlers below, so the reference they pass on
      // stays valid as long as a connection exists.
      auto c = std::make_shared<Controle>();
      c->nome = nome;
      c->legenda = r.value(3);
      c->tabela = r.value(4).trimmed();
      const QString tipo = r.value(1).trimmed().toUpper();
      const QString tamanhoTexto = r.value(2).trimmed();
      const int tamanho = tamanhoTexto.toInt();

      auto* rotulo = new QLabel(c->legenda, destino);
      rotulo->move(8, topo + 4);
      adiciona(QStringLiteral("*Label-") + nome, rotulo);

      QWidget* edicao = nullptr;
      // The first letter of the type decides the editor: C for a code, D for a date, N for a
      // number, anything else for free text.
      if (tipo.startsWith('C')) {
        auto* e = new QLineEdit(destino);
        if (tamanhoTexto != QLatin1String("0") && tamanho > 0) {
          e->setFixedWidth(tamanho * (fm.horizontalAdvance(QLatin1Char('_')) + 1) + 8);
          e->setMaxLength(tamanho);
          // A size of 6 gives the mask "999999;_". A size of zero, or one that is not a number,
          // sets neither mask nor limit.
          e->setInputMask(QString(tamanho, QLatin1Char('9')) + QStringLiteral(";_"));
        }
        c->tipo = Tipo::Codigo;
        connect(e, &QLineEdit::textEdited, this, [this, c] { aoMudar(*c); });
        edicao = e;
      } else if (tipo.startsWith('D')) {
        auto* e = new QLineEdit(destino);
        e->setInputMask(kMfMascaraData);
        e->setFixedWidth(65);
        c->tipo = Tipo::Data;
        edicao = e;
      } else if (tipo.startsWith('N')) {
        auto* e = new TNumEdit(destino);
        // For numbers the size column means decimal places, not length: 2 gives two decimals and a
        // width of nine letters plus 8 pixels.
        e->setDecimals(std::max(0, tamanho));
        e->setShowSeparator(true);
        e->setFixedWidth((tamanho + 7) * fm.horizontalAdvance(QLatin1Char('O')) + 8);
        c->tipo = Tipo::Numero;
        edicao = e;
      } else {
        auto* e = new QLineEdit(destino);
        if (tamanhoTexto != QLatin1String("0") && tamanho > 0) {
          e->setFixedWidth(tamanho * (fm.horizontalAdvance(QLatin1Char('_')) + 1) + 8);
          e->setMaxLength(tamanho);
        }
        c->tipo = Tipo::Texto;
        connect(e, &QLineEdit::textEdited, this, [this, c] { aoMudar(*c); });
        edicao = e;
      }
      edicao->move(esquerda, topo);
      edicao->setProperty(kMfPropTipo, int(c->tipo));
      edicao->installEventFilter(this);
      c->edicao = edicao;
      adiciona(nome, edicao);
      m_referencias.insert(QStringLiteral("Control-") + c->tabela, edicao);

      const QString chave = r.value(5).trimmed(), listagem = r.value(6).trimmed();
      // One filled column out of table, key and listing is enough to ask for a look-up; abreLookup
      // then throws if another is blank, which ends the whole build.
      if (!(c->tabela + chave + listagem).trimmed().isEmpty()) {
        auto* combo = new TComboLookup(destino);
        const int x = esquerda + edicao->width() + 2;
        // The combo takes the rest of the panel's width: at 400 pixels, with the editor at 86 and
        // 56 wide, x is 144 and the width 248. It never goes below 40.
        combo->setGeometry(x, topo, std::max(40, painel->width() - 8 - x), h);
        combo->installEventFilter(this);
        adiciona(QStringLiteral("*Lookup-") + nome, combo);
        c->combo = combo;
        TConsultaLookupFiltro* consulta = abreLookup(c->tabela, chave, listagem);
        // Parented to this widget rather than to the page, and listed as well, so PLiberaFiltros
        // deletes it with the controls.
        consulta->setParent(this);
        adiciona(QStringLiteral("*Query-") + nome, consulta);
        c->consulta = consulta;
        preencheCombo(*c);
        m_referencias.insert(QStringLiteral("Tabela-") + c->tabela, combo);
        m_referencias.insert(QStringLiteral("Query-") + c->tabela, consulta);
        // activated comes only from a user's choice and textEdited only from typing, so editor and
        // combo can update each other without looping.
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, c] { aoClicarCombo(*c); });
      }

      // The logged user's branch, when the user is tied to one.
      const bool parametroFilial = nome.compare(QLatin1String("PCODEMPRESALOGADA"), Qt::CaseInsensitive) == 0 ||
                                   (nomeEmpresa == QLatin1String("VELMOR TRIAX SA") &&
                                    nomeRelatorio == QLatin1String("RANKING POR VENDEDOR") &&
                                    (nome.compare(QLatin1String("PCODEMP1"), Qt::CaseInsensitive) == 0 ||
                                     nome.compare(QLatin1String("PCODEMP2"), Qt::CaseInsensitive) == 0));
      // The cast below relies on the Codigo type, whose editor is a QLineEdit. Once disabled, the
      // field is passed over by verifica, but its value is still handed to the query.
      if (parametroFilial && usuarioNaFilial && c->tipo == Tipo::Codigo) {
        static_cast<QLineEdit*>(edicao)->setText(codEmpresa);
        edicao->setEnabled(false);
        if (c->combo) {
          c->combo->setKeyValue(codEmpresa);
          c->combo->setEnabled(false);
        }
      }
      m_controles.append(c);

      topo += h + 4;
      // With 200 usable pixels and h = 24, rows start at 4, 32 and so on up to 172; the next would
      // start at 200, beyond the limit of 172, so a new page opens and topo returns to 4.
      if (paginas && topo > alturaUtil - h - 4) {
        destino = new QWidget;
        paginas->addTab(destino, QStringLiteral("Filtros ") + QString::number(paginas->count() + 1));
        adiciona(QStringLiteral("*TabSheet"), destino);
        topo = 4;
      }
    }
  } catch (...) {
    // Objects are listed as they are made, so a failure halfway, such as an unknown look-up table,
    // leaves no stray controls on the panel.
    PLiberaFiltros(lista);
    throw;
  }
  return lista;
}

void TFGRelMontaFiltros::PLiberaFiltros(TListaFiltros*& lista)
{
  if (!lista) return;
  // Deleted last to first, because a page is listed before the controls on it: children go before
  // their parent and nothing is deleted twice.
  for (qsizetype i = lista->itens.size() - 1; i >= 0; --i) delete lista->itens[i].second.data();
  m_listas.remove(lista->numero);
  // Editors just deleted now read as null, which is how this list's filters are told from those of
  // lists still open.
  m_controles.erase(std::remove_if(m_controles.begin(), m_controles.end(), [](const auto& c) { return !c->edicao; }),
                    m_controles.end());
  m_referencias.clear();
  delete lista;
  lista = nullptr;
}

TFGRelMontaFiltros::Controle* TFGRelMontaFiltros::controleDe(QObject* o)
{
  for (const auto& c : m_controles)
    if (c->edicao == o || (c->combo && c->combo == o)) return c.get();
  return nullptr;
}

QString TFGRelMontaFiltros::codigoSemMascara(const QLineEdit* e) const
{
  // displayText() keeps the gaps of a masked code where text() would close them up, so "1_3" is
  // refused as "1 3" instead of passing as 13.
  return e->inputMask().isEmpty() ? e->text().trimmed() : mfSemMascara(e->displayText());
}

void TFGRelMontaFiltros::falha(Controle& c, const QString& mensagem)
{
  // FValidaFiltros reads this flag for its result. Both callers of verifica hold m_verificando, so
  // the focus moves caused by the alert and by setFocus do not start another check.
  m_falhou = true;
  if (auto* e = qobject_cast<QLineEdit*>(c.edicao.data())) e->clear();
  TMessageUtil::FAlerta(mensagem);
  if (c.edicao) c.edicao->setFocus();
}

// The exit checks; `validando` is the check before printing, which takes a
// typed date whatever key left it.
bool TFGRelMontaFiltros::verifica(Controle& c, bool validando)
{
  auto* e = qobject_cast<QLineEdit*>(c.edicao.data());
  if (!e || !e->isEnabled() || qobject_cast<TNumEdit*>(e)) return true;
  // Uses c.consulta without testing it, so each call below tests it first.
  const auto procura = [&](const QString& texto) {
    for (const auto& l : c.consulta->linhas)
      if (mfTextoChave(l.value(0)) == texto) return true;
    return false;
  };
  switch (c.tipo) {
  case Tipo::Codigo: {
    const QString t = codigoSemMascara(e);
    if (t.isEmpty()) return true;
    if (!mfSoDigitos(t)) { falha(c, t + QStringLiteral(" não é um código válido!")); return false; }
    // With a length of 6, "42" becomes "000042", the form compared with the look-up keys. 32767 is
    // QLineEdit's default limit and here means that no size was given.
    const QString cheio = e->maxLength() > 0 && e->maxLength() < 32767 ? FZeroEsquerda(t, e->maxLength()) : t;
    if (cheio != t) e->setText(cheio);
    if (c.consulta && !procura(cheio)) { falha(c, QStringLiteral("Código não encontrado!")); return false; }
    return true;
  }
  case Tipo::Texto: {
    const QString t = e->text().trimmed();
    if (t.isEmpty() || !c.consulta) return true;
    if (!procura(t)) { falha(c, c.legenda + QStringLiteral(" não encontrado(a)!")); return false; }
    return true;
  }
  case Tipo::Data: {
    // On leaving the field a date is handled only if Enter was the last key: an empty one becomes
    // today, a partial one is completed. Before printing, a typed date is checked anyway and an
    // empty one stays empty.
    const bool enter = UltimaTecla == Qt::Key_Return || UltimaTecla == Qt::Key_Enter;
    const bool vazia = mfDataVazia(e->displayText());
    if (!enter && !(validando && !vazia)) return true;
    if (vazia) {
      if (validando) return true;
      e->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    } else {
      const QString digitado = mfSemMascara(e->displayText());
      QDate d;
      // A thrown error leaves d invalid, so text that cannot be completed and an impossible date
      // end in the same message.
      try {
        d = mfData(FCompletaData(e->displayText()));
      } catch (const EErro&) {
      }
      if (!d.isValid()) { falha(c, digitado + QStringLiteral(" não é uma data válida!")); return false; }
      e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (c.consulta && !procura(e->text())) { falha(c, QStringLiteral("Data não encontrada!")); return false; }
    return true;
  }
  default:
    return true;
  }
}

void TFGRelMontaFiltros::aoMudar(Controle& c)
{
  auto* e = qobject_cast<QLineEdit*>(c.edicao.data());
  if (!e) return;
  QString t = c.tipo == Tipo::Codigo ? codigoSemMascara(e) : e->text().trimmed();
  if (c.combo) {
    if (t.isEmpty()) c.combo->setKeyValue(QVariant());
    else {
      // Filled with zeros before the search, so the combo already finds "000042" while the user
      // has typed only "42".
      if (c.tipo == Tipo::Codigo && mfSoDigitos(t) && e->maxLength() < 32767) t = FZeroEsquerda(t, e->maxLength());
      c.combo->setKeyValue(t);
    }
  }
  if (c.tabela.compare(QLatin1String("GRUPROD"), Qt::CaseInsensitive) == 0 && !t.isEmpty()) cascata(t);
}

void TFGRelMontaFiltros::aoClicarCombo(Controle& c)
{
  if (!c.combo || !c.edicao) return;
  const QString chave = c.combo->KeyValue().toString();
  if (auto* n = qobject_cast<TNumEdit*>(c.edicao.data())) n->setValue(FTextoParaValor(chave));
  else if (auto* e = qobject_cast<QLineEdit*>(c.edicao.data())) e->setText(chave);
  if (c.tabela.compare(QLatin1String("GRUPROD"), Qt::CaseInsensitive) == 0 && !chave.isEmpty()) cascata(chave);
}

// The subgroup list shows the subgroups of the chosen group: its query gets
// the group column once (rebuilt from the text it was built with) and its
// rows are filtered by a typed comparison with the group code.
void TFGRelMontaFiltros::cascata(const QString& grupo)
{
  auto* consulta = qobject_cast<TConsultaLookupFiltro*>(m_referencias.value(QStringLiteral("Query-SUBGRUP")).data());
  if (!consulta) return;
  QString sql = consulta->sqlOriginal;
  // "select distinct A, B from SUBGRUP order by 2" becomes "select distinct A, B , CODGRUPO from
  // SUBGRUP order by 2". Starting from sqlOriginal each time keeps the column from being added
  // twice.
  sql.replace(QStringLiteral("from "), QStringLiteral(", CODGRUPO from "));
  TConsulta q(conexao());
  q.setSQL(sql);
  execucao().abrir(q);
  consulta->colunas = q.nomesCampos();
  consulta->linhas.clear();
  for (; !q.Eof(); q.Next()) consulta->linhas.append({q.valor(0), q.valor(1), q.valor(2)});
  consulta->comGrupo = true;
  // Applied by preencheCombo on the rows in memory; the query itself reads the subgroups of all
  // groups.
  consulta->filtro = QStringLiteral("CODGRUPO = ") + FLiteralFiltro(grupo);
  for (const auto& c : m_controles) {
    if (c->consulta != consulta) continue;
    // The code typed earlier may belong to the previous group, so it is cleared along with the
    // combo's choice.
    if (auto* e = qobject_cast<QLineEdit*>(c->edicao.data())) e->clear();
    preencheCombo(*c);
  }
}

bool TFGRelMontaFiltros::eventFilter(QObject* alvo, QEvent* evento)
{
  if (evento->type() == QEvent::KeyPress) {
    // The key press arrives before the focus change it causes, so verifica can tell whether Enter
    // left the field.
    UltimaTecla = static_cast<QKeyEvent*>(evento)->key();
  } else if (evento->type() == QEvent::FocusIn) {
    Controle* c = controleDe(alvo);
    // Tabbing into a look-up without a value drops its list at once; one that already has a value
    // stays closed.
    if (c && c->combo == alvo && !c->combo->KeyValue().isValid() && c->combo->count() > 0 && c->combo->isVisible())
      c->combo->PAbreLista();
  } else if (evento->type() == QEvent::FocusOut && !m_verificando) {
    Controle* c = controleDe(alvo);
    if (c) {
      m_verificando = true;
      verifica(*c, false);
      m_verificando = false;
    }
  }
  return QWidget::eventFilter(alvo, evento);
}

bool TFGRelMontaFiltros::FValidaFiltros(TListaFiltros* lista)
{
  if (!lista) return true;
  m_falhou = false;
  // Held for the whole loop, since falha moves the focus and would otherwise trigger exit checks
  // in the middle of it. The loop stops at the first failure, so the user sees one message at a
  // time.
  m_verificando = true;
  for (const auto& e : lista->itens) {
    if (e.first.isEmpty() || e.first.startsWith(QLatin1Char('*'))) continue;
    Controle* c = controleDe(e.second.data());
    if (!c) continue;
    if (!verifica(*c, true)) break;
  }
  m_verificando = false;
  return !m_falhou;
}

// Shared by the single query and the query group, which differ only in how a parameter is found by
// name. FValoresFiltros maps the same types to literals, so a new filter type must be added to
// both.
void TFGRelMontaFiltros::atribui(TListaFiltros* lista, const std::function<TParametro&(const QString&)>& parametro)
{
  if (!lista) return;
  for (const auto& e : lista->itens) {
    if (e.first.startsWith(QLatin1Char('*'))) continue;
    Controle* c = controleDe(e.second.data());
    if (!c) continue;
    TParametro& p = parametro(e.first);
    if (auto* n = qobject_cast<TNumEdit*>(c->edicao.data())) {
      // Without decimals the value is cut toward zero, so -2.7 becomes -2.
      if (n->Decimals() > 0) p.setAsFloat(n->Value());
      else p.setAsInteger(int(std::trunc(n->Value())));
    } else if (auto* ed = qobject_cast<QLineEdit*>(c->edicao.data())) {
      if (c->tipo == Tipo::Data) {
        const QDate d = mfData(ed->displayText());
        // A valid date is sent as midnight of that day; an empty or incomplete one clears the
        // parameter.
        if (d.isValid()) p.setAsDateTime(QDateTime(d, QTime(0, 0)));
        else { p.setAsDateTime(QDateTime()); p.Clear(); }
      } else {
        p.setAsString(c->tipo == Tipo::Codigo ? codigoSemMascara(ed) : ed->text());
      }
    }
  }
}

void TFGRelMontaFiltros::PAtribuiParametrosQuery(TConsulta& query, TListaFiltros* lista)
{
  atribui(lista, [&](const QString& nome) -> TParametro& { return query.ParamByName(nome); });
}

void TFGRelMontaFiltros::PAtribuiParametrosAgrupamento(TQueryGroup& grupo, TListaFiltros* lista)
{
  atribui(lista, [&](const QString& nome) -> TParametro& { return grupo.ParamByName(nome); });
}

QList<QPair<QString, PExpression>> TFGRelMontaFiltros::FValoresFiltros(TListaFiltros* lista)
{
  QList<QPair<QString, PExpression>> r;
  if (!lista) return r;
  for (const auto& e : lista->itens) {
    if (e.first.startsWith(QLatin1Char('*'))) continue;
    Controle* c = controleDe(e.second.data());
    if (!c) continue;
    PExpression v;
    if (auto* n = qobject_cast<TNumEdit*>(c->edicao.data())) {
      if (n->Decimals() > 0) v = std::make_shared<TFloatLiteral>(n->Value());
      else v = std::make_shared<TIntegerLiteral>(qint32(std::trunc(n->Value())));
    } else if (auto* ed = qobject_cast<QLineEdit*>(c->edicao.data())) {
      if (c->tipo == Tipo::Data) {
        const QDate d = mfData(ed->displayText());
        // An invalid date still produces a date literal, marked null, so the expression keeps its
        // type and the filter keeps its place in the result.
        auto lit = std::make_shared<TDateTimeLiteral>(d.isValid() ? FDataHoraParaNumero(QDateTime(d, QTime(0, 0))) : 0.0);
        if (!d.isValid()) lit->SetNull();
        v = lit;
      } else {
        v = std::make_shared<TStringLiteral>(c->tipo == Tipo::Codigo ? codigoSemMascara(ed) : ed->text());
      }
    }
    if (v) r.append({e.first, v});
  }
  return r;
}

void TFGRelMontaFiltros::PLimpaFiltros(TListaFiltros* lista)
{
  // The cast below passes over the labels, pages, combos and look-up queries that share the list
  // with the editors.
  if (!lista) return;
  for (const auto& e : lista->itens)
    if (auto* ed = qobject_cast<QLineEdit*>(e.second.data())) ed->clear();
}
