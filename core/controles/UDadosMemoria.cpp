/*
 * Holds a table of fields and rows in memory and serves it to Qt views as a model. Rows have two
 * numberings: the table's own, used by the row functions, and the model's, which counts only
 * visible rows while the filter is on; linhaDoModelo translates from the second to the first. For
 * that reason changes made under the filter are announced as a full reset instead of by row.
 * Fields must exist before rows are added, since values are stored by field position and each row
 * is as long as the field list.
 */
#include "core/controles/UDadosMemoria.h"
#include "core/funcoes/UNumeros.h"
#include <QCollator>
#include <algorithm>

TDadosMemoria::TDadosMemoria(QObject* dono) : QAbstractTableModel(dono) {}

void TDadosMemoria::adicionaCampo(const QString& nome, TTipoCampo tipo, int tamanho)
{
  beginResetModel();
  m_campos.append({nome, tipo, tamanho});
  // Rows already present get a null for the new field; valor indexes them without checking their
  // own length.
  for (auto& l : m_linhas) l.append(QVariant());
  endResetModel();
}

int TDadosMemoria::indiceCampo(const QString& nome) const
{
  for (int i = 0; i < m_campos.size(); ++i)
    if (m_campos[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Cuts a text to the size of its field: "ABCDEFG" in a field of 5 becomes "ABCDE". Nulls, other
// types and fields of size 0 pass unchanged. `campo` must be a valid index, as it is not checked
// here.
QVariant TDadosMemoria::ajusta(int campo, const QVariant& v) const
{
  const TDefinicaoCampo& c = m_campos[campo];
  if (c.tamanho > 0 && !v.isNull() && (c.tipo == TTipoCampo::ftString || c.tipo == TTipoCampo::ftMemo)) {
    const QString t = v.toString();
    if (t.size() > c.tamanho) return t.left(c.tamanho);
  }
  return v;
}

// The number returned is the table's, even if the filter hides the new row. The current row does
// not move, so a table just filled needs primeiro() to get one.
int TDadosMemoria::adiciona(const QVariantMap& valores)
{
  QList<QVariant> linha(m_campos.size());
  for (auto it = valores.begin(); it != valores.end(); ++it) {
    const int c = indiceCampo(it.key());
    // Names that match no field are ignored.
    if (c >= 0) linha[c] = ajusta(c, it.value());
  }
  const int n = int(m_linhas.size());
  if (m_filtrado) {
    // The model's rows are the visible ones: numbered apart from the table's.
    beginResetModel();
    m_linhas.append(linha);
    endResetModel();
    return n;
  }
  beginInsertRows({}, n, n);
  m_linhas.append(linha);
  endInsertRows();
  return n;
}

int TDadosMemoria::adicionaValores(QList<QVariant> valores)
{
  // Brings the row to the length of the field list: surplus values are dropped and missing ones
  // become null.
  valores.resize(m_campos.size());
  for (int c = 0; c < valores.size(); ++c)
    if (!valores[c].isNull()) valores[c] = ajusta(c, valores[c]);
  const int n = int(m_linhas.size());
  if (m_filtrado) {
    beginResetModel();
    m_linhas.append(std::move(valores));
    endResetModel();
    return n;
  }
  beginInsertRows({}, n, n);
  m_linhas.append(std::move(valores));
  endInsertRows();
  return n;
}

QVariant TDadosMemoria::valor(int linha, int campo) const
{
  if (linha < 0 || linha >= m_linhas.size() || campo < 0 || campo >= m_campos.size()) return {};
  return m_linhas[linha][campo];
}

QVariant TDadosMemoria::valor(int linha, const QString& campo) const { return valor(linha, indiceCampo(campo)); }

// A row or field out of range is ignored, which also covers a field name not found (-1) and a
// model row that maps to none.
void TDadosMemoria::setValor(int linha, int campo, const QVariant& v)
{
  if (linha < 0 || linha >= m_linhas.size() || campo < 0 || campo >= m_campos.size()) return;
  if (m_filtrado) {
    // A change can show or hide the row.
    beginResetModel();
    m_linhas[linha][campo] = ajusta(campo, v);
    endResetModel();
    return;
  }
  m_linhas[linha][campo] = ajusta(campo, v);
  // With the filter off, table and model rows have the same number, so the cell can be announced
  // directly.
  emit dataChanged(index(linha, campo), index(linha, campo));
}

void TDadosMemoria::setValor(int linha, const QString& campo, const QVariant& v) { setValor(linha, indiceCampo(campo), v); }

void TDadosMemoria::removeLinha(int linha)
{
  if (linha < 0 || linha >= m_linhas.size()) return;
  // The current row follows its record: with row 5 current, removing row 2 makes it 4. If the
  // current row itself goes, -1 makes the last line of the method choose the first visible one,
  // once the removal is done.
  if (m_atual > linha) --m_atual;
  else if (m_atual == linha) m_atual = -1;
  if (m_filtrado) {
    beginResetModel();
    m_linhas.removeAt(linha);
    endResetModel();
  } else {
    beginRemoveRows({}, linha, linha);
    m_linhas.removeAt(linha);
    endRemoveRows();
  }
  if (m_atual < 0) primeiro();
}

void TDadosMemoria::limpa()
{
  beginResetModel();
  m_linhas.clear();
  m_atual = -1;
  endResetModel();
}

void TDadosMemoria::fecha()
{
  beginResetModel();
  m_linhas.clear();
  m_campos.clear();
  m_mascaras.clear();
  m_campoOrdem.clear();
  m_atual = -1;
  endResetModel();
}

// The query must be open, and is left at its end. Masks are kept, so they apply again to fields of
// the same name.
void TDadosMemoria::carrega(TConsulta& consulta)
{
  beginResetModel();
  m_linhas.clear();
  m_campos.clear();
  m_campoOrdem.clear();
  // Size 0 means no limit, so texts written later into these fields are not cut.
  for (int i = 0; i < consulta.FieldCount(); ++i)
    m_campos.append({consulta.Fields(i).FieldName(), consulta.Fields(i).DataType(), 0});
  for (consulta.First(); !consulta.Eof(); consulta.Next()) {
    QList<QVariant> linha;
    for (int i = 0; i < consulta.FieldCount(); ++i) linha.append(consulta.valor(i));
    m_linhas.append(linha);
  }
  endResetModel();
}

void TDadosMemoria::ordena(const QString& campo, bool descendente)
{
  const int c = indiceCampo(campo);
  if (c < 0) return;
  emit layoutAboutToBeChanged();
  QCollator colacao;
  colacao.setCaseSensitivity(Qt::CaseInsensitive);
  colacao.setNumericMode(false);
  const bool texto = m_campos[c].tipo == TTipoCampo::ftString || m_campos[c].tipo == TTipoCampo::ftMemo;
  // The sort is stable: rows with equal values keep the order they had. Descending swaps the
  // operands instead of negating the result, so equal values still compare as "not less", as the
  // sort requires.
  std::stable_sort(m_linhas.begin(), m_linhas.end(), [&](const QList<QVariant>& a, const QList<QVariant>& b) {
    const QVariant& x = descendente ? b[c] : a[c];
    const QVariant& y = descendente ? a[c] : b[c];
    // Nulls come first in ascending order and last in descending; two nulls count as equal.
    if (x.isNull() || y.isNull()) return x.isNull() && !y.isNull();
    if (texto) return colacao.compare(x.toString(), y.toString()) < 0;
    return QVariant::compare(x, y) == QPartialOrdering::Less;
  });
  m_campoOrdem = m_campos[c].nome;
  m_descendente = descendente;
  emit layoutChanged();
}

// Names without a field are skipped, and if none is left the order stays as it was.
void TDadosMemoria::ordenaPorCampos(const QStringList& campos)
{
  QList<int> indices;
  for (const QString& nome : campos) {
    const int c = indiceCampo(nome);
    if (c >= 0) indices.append(c);
  }
  if (indices.isEmpty()) return;
  emit layoutAboutToBeChanged();
  QCollator colacao;
  colacao.setCaseSensitivity(Qt::CaseInsensitive);
  colacao.setNumericMode(false);
  // Negative, zero or positive, with nulls first. Values that cannot be compared give 0, which
  // passes the decision to the next field.
  const auto compara = [&](int c, const QVariant& x, const QVariant& y) {
    if (x.isNull() || y.isNull()) return x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1);
    if (m_campos[c].tipo == TTipoCampo::ftString || m_campos[c].tipo == TTipoCampo::ftMemo)
      return colacao.compare(x.toString(), y.toString());
    const QPartialOrdering o = QVariant::compare(x, y);
    return o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
  };
  std::stable_sort(m_linhas.begin(), m_linhas.end(), [&](const QList<QVariant>& a, const QList<QVariant>& b) {
    for (int c : indices) {
      const int r = compara(c, a[c], b[c]);
      if (r != 0) return r < 0;
    }
    return false;
  });
  // Only the first field is remembered as the order, though the others took part.
  m_campoOrdem = m_campos[indices.first()].nome;
  m_descendente = false;
  emit layoutChanged();
}

void TDadosMemoria::filtraLinhas(const std::function<bool(int linha)>& aceita)
{
  if (!aceita) return;
  beginResetModel();
  // The kept rows are gathered apart, so the test can still read m_linhas under the original
  // numbers while the loop runs.
  QList<QList<QVariant>> ficam;
  for (int i = 0; i < m_linhas.size(); ++i)
    if (aceita(i)) ficam.append(m_linhas[i]);
  m_linhas = std::move(ficam);
  endResetModel();
}

// Rows hidden by the filter are summed too, unless `aceita` leaves them out, for instance by
// calling visivel.
double TDadosMemoria::somaCampo(const QString& campo, const std::function<bool(int linha)>& aceita) const
{
  const int c = indiceCampo(campo);
  if (c < 0) return 0;
  double total = 0;
  for (int i = 0; i < m_linhas.size(); ++i)
    if (!aceita || aceita(i)) total += m_linhas[i][c].toDouble();
  return total;
}

void TDadosMemoria::setMascara(const QString& campo, const QString& mascara)
{
  if (mascara.isEmpty()) m_mascaras.remove(campo.toUpper());
  else m_mascaras[campo.toUpper()] = mascara;
  // The values are the same but their shown text is not, so every cell is announced.
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString TDadosMemoria::mascara(const QString& campo) const { return m_mascaras.value(campo.toUpper()); }

QString TDadosMemoria::texto(int linha, int campo) const
{
  const QVariant v = valor(linha, campo);
  if (v.isNull()) return {};
  const QString m = campo >= 0 && campo < m_campos.size() ? mascara(m_campos[campo].nome) : QString();
  // A mask comes before the type of the value: anything in a masked field is read as a number, and
  // a text that is not one is shown as 0.
  if (!m.isEmpty()) return FFormataValor(m, v.toDouble()).trimmed();
  // Fifteen digits hide binary residue: 0.1 + 0.2 shows as 0,3.
  if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15).replace('.', ',');
  if (v.typeId() == QMetaType::QDateTime) {
    const QDateTime d = v.toDateTime();
    // A time of exactly midnight is taken as a plain date and not shown.
    return d.time() == QTime(0, 0) ? d.toString("dd/MM/yyyy") : d.toString("dd/MM/yyyy hh:mm:ss");
  }
  return v.toString();
}

int TDadosMemoria::rowCount(const QModelIndex& pai) const
{
  if (pai.isValid()) return 0;
  // With the filter on, each call runs the test over the whole table, and so does each translation
  // of a row number; a slow test slows down the painting of a grid.
  return filtrado() ? int(linhasVisiveis().size()) : int(m_linhas.size());
}
int TDadosMemoria::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(m_campos.size()); }

QVariant TDadosMemoria::data(const QModelIndex& i, int papel) const
{
  if (!i.isValid()) return {};
  const int linha = linhaDoModelo(i.row());
  if (papel == Qt::DisplayRole) return texto(linha, i.column());
  if (papel == Qt::EditRole) return valor(linha, i.column());
  return {};
}

bool TDadosMemoria::setData(const QModelIndex& i, const QVariant& v, int papel)
{
  if (!i.isValid() || papel != Qt::EditRole) return false;
  // With the filter on this resets the model, so indexes a view obtained before the call are no
  // longer valid.
  setValor(linhaDoModelo(i.row()), i.column(), v);
  return true;
}

QVariant TDadosMemoria::headerData(int secao, Qt::Orientation o, int papel) const
{
  if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_campos.size())
    return m_campos[secao].nome;
  return QAbstractTableModel::headerData(secao, o, papel);
}

void TDadosMemoria::sort(int coluna, Qt::SortOrder ordem)
{
  // Qt passes column -1 to ask for no sorting; the rows then stay as they are.
  if (coluna >= 0 && coluna < m_campos.size()) ordena(m_campos[coluna].nome, ordem == Qt::DescendingOrder);
}

// ---- the switchable filter ----

int TDadosMemoria::linhaDoModelo(int linhaModelo) const
{
  // If rows 1 and 4 are visible, model row 1 is table row 4 and model row 2 gives -1, which valor
  // answers with an empty value.
  if (!filtrado()) return linhaModelo;
  const QList<int> v = linhasVisiveis();
  return linhaModelo >= 0 && linhaModelo < v.size() ? v[linhaModelo] : -1;
}

void TDadosMemoria::setFiltro(TFiltro filtro)
{
  beginResetModel();
  m_filtro = std::move(filtro);
  endResetModel();
  // With the filter off the test is only stored, and the current row stays.
  if (m_filtrado) primeiro();
}

void TDadosMemoria::setFiltrado(bool ligado)
{
  beginResetModel();
  m_filtrado = ligado;
  endResetModel();
  primeiro();
}

// The values are copied into the test, so it outlives the argument. An empty map accepts every
// row, and a name without a field reads as null, so it matches only a null value.
TDadosMemoria::TFiltro TDadosMemoria::filtroIgual(const QVariantMap& valores)
{
  return [valores](const TDadosMemoria& d, int linha) {
    for (auto it = valores.begin(); it != valores.end(); ++it) {
      const QVariant v = d.valor(linha, it.key());
      // Null and empty text both turn into "", so they are told apart here.
      if (v.isNull() != it.value().isNull()) return false;
      if (v.toString() != it.value().toString()) return false;
    }
    return true;
  };
}

// With the filter on but no test set, every row is visible. The test may read values from the
// table but must not call visivel for the same row, which would recurse without end.
bool TDadosMemoria::visivel(int linha) const
{
  if (linha < 0 || linha >= m_linhas.size()) return false;
  return !m_filtrado || !m_filtro || m_filtro(*this, linha);
}

QList<int> TDadosMemoria::linhasVisiveis() const
{
  QList<int> r;
  for (int i = 0; i < m_linhas.size(); ++i)
    if (visivel(i)) r.append(i);
  return r;
}

void TDadosMemoria::primeiro()
{
  m_atual = -1;
  for (int i = 0; i < m_linhas.size(); ++i)
    if (visivel(i)) {
      m_atual = i;
      return;
    }
}

// Masks and the filter survive, and there is no current row until rows are added and primeiro() is
// called.
void TDadosMemoria::defineCampos(const QList<TDefinicaoCampo>& campos)
{
  beginResetModel();
  m_linhas.clear();
  m_campos = campos;
  m_campoOrdem.clear();
  m_atual = -1;
  endResetModel();
}
