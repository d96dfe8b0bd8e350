/*
 * Reads the sizes of a table's text columns from the Firebird system tables and lowers the limits
 * of the fields bound to them. PLimitaCamposAsColunas joins the two by upper-case column name.
 * PMostraTextoInteiro may later raise a limit for a longer stored text, and keeps the edit's own
 * limit in a property until a text fits again.
 */
#include "core/controles/ULimiteColunas.h"
#include "core/bd/UConsulta.h"
#include "core/controles/UComboLookup.h"
#include "core/controles/UNumEdit.h"
#include <QComboBox>
#include <QLineEdit>

QHash<QString, int> FTamanhosColunasTexto(TConexaoBanco* conexao, const QString& tabela)
{
  QHash<QString, int> r;
  if (!conexao || tabela.trimmed().isEmpty()) return r;
  TConsulta q(conexao);
  // CHAR (14) and VARCHAR (37) columns.
  q.setSQL(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS CAMPO, "
                          "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) AS TAMANHO "
                          "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "WHERE RF.RDB$RELATION_NAME = :TABELA AND F.RDB$FIELD_TYPE IN (14, 37)"));
  q.ParamByName(QStringLiteral("TABELA")).setAsString(tabela.trimmed().toUpper());
  q.Open();
  for (; !q.Eof(); q.Next())
    r.insert(q.FieldByName(QStringLiteral("CAMPO")).AsString().toUpper(), q.FieldByName(QStringLiteral("TAMANHO")).AsInteger());
  return r;
}

QLineEdit* FEdicaoTextoDoCampo(QWidget* campo)
{
  QLineEdit* e = qobject_cast<QLineEdit*>(campo);
  if (!e) {
    // (a look-up list saves its key, not the text it shows)
    auto* lista = qobject_cast<QComboBox*>(campo);
    if (lista && lista->isEditable() && !qobject_cast<TComboLookup*>(lista)) e = lista->lineEdit();
  }
  if (!e || qobject_cast<TNumEdit*>(e) || !e->inputMask().isEmpty()) return nullptr;
  return e;
}

void PLimitaCamposAsColunas(TConexaoBanco* conexao, const QString& tabela, const QList<TCampoColuna>& campos)
{
  const QHash<QString, int> tamanhos = FTamanhosColunasTexto(conexao, tabela);
  for (const TCampoColuna& c : campos) {
    QLineEdit* e = FEdicaoTextoDoCampo(c.campo);
    // A column that is missing or not text gives 0 and leaves the field alone. Limits only go
    // down: 32767 over a column of 40 becomes 40, while 20 stays 20.
    const int tamanho = tamanhos.value(c.coluna.trimmed().toUpper(), 0);
    if (e && tamanho > 0 && e->maxLength() > tamanho) e->setMaxLength(tamanho);
  }
}

namespace {
// The edit's own limit while a longer text raised it.
constexpr const char* kLimiteProprio = "orvLimiteProprio";
} // namespace

void PMostraTextoInteiro(QLineEdit* edicao, const QString& texto)
{
  if (edicao->inputMask().isEmpty()) {
    // With an own limit of 40, a text of 55 stores 40 and raises the limit to 55; a following text
    // of 30 restores 40 and removes the property. Reading the property first keeps a second long
    // text from taking 55 as the own limit.
    const QVariant guardado = edicao->property(kLimiteProprio);
    const int proprio = guardado.isValid() ? guardado.toInt() : edicao->maxLength();
    if (texto.size() > proprio) {
      edicao->setProperty(kLimiteProprio, proprio);
      edicao->setMaxLength(int(texto.size()));
    } else if (guardado.isValid()) {
      edicao->setProperty(kLimiteProprio, QVariant());
      edicao->setMaxLength(proprio);
    }
  }
  // Set after the limit, because the edit cuts text longer than its limit.
  edicao->setText(texto);
}
