/*
 * Maps a list of column names to the registered properties of a model class, and uses that map to
 * build SQL fragments, read rows, compare models and bind parameters. The names are resolved once,
 * in the constructor, and the other methods follow the same order. The error helpers at the end
 * give the financial DAOs one common failure text.
 */
#include "finance/comum/UColunasRegistro.h"
#include "core/base/UExcecao.h"
#include "core/base/UObjeto.h"
#include "core/bd/UConsulta.h"

TColunasRegistro::TColunasRegistro(const TClasse& classe, QStringList colunas, const QStringList& memos,
                                   const QStringList& somenteDia)
  : m_colunas(std::move(colunas))
{
  m_itens.reserve(size_t(m_colunas.size()));
  // Loops over the member because the argument has been moved from. An unknown name raises here,
  // before any SQL is built.
  for (const QString& c : m_colunas) {
    const TPropriedade* p = classe.propriedade(c);
    if (!p) throw EErro("A classe " + classe.nome() + " não tem a propriedade " + c + ".");
    m_itens.push_back({c, p, memos.contains(c, Qt::CaseInsensitive), somenteDia.contains(c, Qt::CaseInsensitive)});
  }
}

QString TColunasRegistro::listaColunas() const { return m_colunas.join(QStringLiteral(", ")); }

// Same order as listaColunas, so the two pair up in an INSERT.
QString TColunasRegistro::listaParametros() const
{
  QStringList r;
  for (const QString& c : m_colunas) r << ":" + c;
  return r.join(QStringLiteral(", "));
}

// With columns CODEMPRESA, CONTA, VALOR and the key CODEMPRESA this gives "CONTA = :CONTA, VALOR =
// :VALOR". If the key covers every column, the result is empty.
QString TColunasRegistro::listaAtribuicoes(const QStringList& chave) const
{
  QStringList r;
  for (const QString& c : m_colunas)
    if (!chave.contains(c, Qt::CaseInsensitive)) r << c + " = :" + c;
  return r.join(QStringLiteral(", "));
}

void TColunasRegistro::ler(const TConsulta& consulta, TObjeto& modelo) const
{
  for (const TColuna& c : m_itens) {
    if (!c.propriedade->escrever) continue;
    // A null becomes "", 0 or an absent date through the property's conversion.
    c.propriedade->escrever(modelo, consulta.FieldByName(c.nome).Value());
  }
}

QStringList TColunasRegistro::diferentes(const TObjeto& a, const TObjeto& b) const
{
  QStringList r;
  for (const TColuna& c : m_itens)
    if (c.propriedade->ler(a) != c.propriedade->ler(b)) r << c.nome;
  return r;
}

void TColunasRegistro::preencher(TConsulta& consulta, const TObjeto& modelo) const
{
  for (const TColuna& c : m_itens) {
    TParametro* p = consulta.Params().FindParam(c.nome);
    // A column the statement doesn't use is passed over, so one map serves different statements.
    // Parameters that name no mapped column are left for the caller to set.
    if (!p) continue;
    const QVariant v = c.propriedade->ler(modelo);
    switch (c.propriedade->tipo) {
    case TTipoPropriedade::Texto:
      c.memo ? p->setAsMemo(v.toString()) : p->setAsString(v.toString());
      break;
    case TTipoPropriedade::Real: p->setAsFloat(v.toDouble()); break;
    case TTipoPropriedade::DataHora: {
      const QDateTime d = v.toDateTime();
      // With somenteDia, 14:30 becomes midnight of that day; an invalid date skips this step and
      // stays absent.
      p->setAsDateTime(d.isValid() && c.somenteDia ? d.date().startOfDay() : d); // absent: NULL
      break;
    }
    case TTipoPropriedade::Logico: p->setAsInteger(v.toBool() ? 1 : 0); break;
    default: p->setAsInteger(v.toInt()); break;
    }
  }
}

QString FMensagemErroDao(const QString& verbo, const QString& classeDao, const QString& motivo)
{
  return "Ocorreu um erro ao tentar " + verbo + " os dados da " + classeDao + ".\rMotivo: " + motivo;
}

void PRelancaErroDao(const EErro& erro, const QString& verbo, const QString& classeDao)
{
  const QString mensagem = FMensagemErroDao(verbo, classeDao, erro.mensagem());
  // The database type is tested first, because throwing a plain EErro would lose the codes a
  // caller needs to recognise a deadlock.
  if (const auto* bd = dynamic_cast<const EBancoDados*>(&erro)) throw EBancoDados(mensagem, bd->codigoGds(), bd->sqlCode());
  throw EErro(mensagem);
}
