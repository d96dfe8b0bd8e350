#include "finance/numeracao/UStoredProcBdeDbExpress.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UDefinicaoProcedimentos.h"
#include <typeinfo>

// The procedure object: its name as last executed and the parameters it
// runs with (its own, read from the database, on the newer kind; the
// wrapper's on the classic kind).
struct TStoredProcBdeDbExpress::TProcedimento {
  bool classico = false;
  QString nome;
  std::vector<std::unique_ptr<TParametroProcedure>> proprios;
  std::vector<TParametroProcedure*> parametros;
};

namespace {

QMetaType::Type tipoDoCampo(int tipoFirebird)
{
  switch (tipoFirebird) {
  case 7: case 8: return QMetaType::Int;          // SMALLINT, INTEGER
  case 16: return QMetaType::LongLong;            // BIGINT / NUMERIC
  case 10: case 27: return QMetaType::Double;     // FLOAT, DOUBLE
  case 12: case 35: return QMetaType::QDateTime;  // DATE, TIMESTAMP
  default: return QMetaType::QString;
  }
}

// The parameters of a procedure as the database defines them, inputs first
// (the definition is read from the catalogue once per attachment).
std::vector<std::unique_ptr<TParametroProcedure>> parametrosDaDefinicao(TConexaoBanco* conexao, const QString& nome)
{
  std::vector<std::unique_ptr<TParametroProcedure>> r;
  for (const TParametroDefinido& d : *TDefinicaoProcedimentos::FParametros(conexao, nome))
    r.push_back(std::make_unique<TParametroProcedure>(d.nome, tipoDoCampo(d.tipoCampo),
                                                      d.saida ? TDirecaoParametro::Saida : TDirecaoParametro::Entrada));
  return r;
}

} // namespace

TStoredProcBdeDbExpress::TStoredProcBdeDbExpress(QObject* conexao)
{
  // By the exact class, as the two kinds of procedure bind to exactly these:
  // a subclass is refused too.
  if (!conexao || typeid(*conexao) != typeid(TConexaoBanco))
    throw EErro(QStringLiteral("Objeto de conexão inválido"));
  m_conexao = static_cast<TConexaoBanco*>(conexao);
  m_procedimento = std::make_unique<TProcedimento>();
  m_procedimento->classico = m_conexao->tipo() == TTipoConexao::Bde;
}

TStoredProcBdeDbExpress::~TStoredProcBdeDbExpress() = default;

void TStoredProcBdeDbExpress::AddParam(std::unique_ptr<TParametroProcedure> parametro)
{
  if (m_procedimento->classico) m_parametros.push_back(std::move(parametro));
  // The newer kind reads its parameters from the procedure's definition: the
  // one given is freed here.
}

void TStoredProcBdeDbExpress::ExecProc()
{
  TProcedimento& p = *m_procedimento;
  if (p.classico) {
    p.nome = m_nome;
    p.parametros.clear();
    for (const auto& par : m_parametros) p.parametros.push_back(par.get());
  } else if (p.nome != m_nome || p.parametros.empty()) {
    p.nome = m_nome;
    p.proprios = parametrosDaDefinicao(m_conexao, m_nome);
    p.parametros.clear();
    for (const auto& par : p.proprios) p.parametros.push_back(par.get());
  }

  QStringList marcadores;
  bool temSaida = false;
  for (const TParametroProcedure* par : p.parametros) {
    if (par->Direcao() == TDirecaoParametro::Entrada) marcadores << ":E" + QString::number(marcadores.size());
    else temSaida = true;
  }
  TConsulta q(m_conexao);
  q.setSQL("EXECUTE PROCEDURE " + p.nome + (marcadores.isEmpty() ? QString() : "(" + marcadores.join(", ") + ")"));
  int i = 0;
  for (const TParametroProcedure* par : p.parametros)
    if (par->Direcao() == TDirecaoParametro::Entrada) q.ParamByName("E" + QString::number(i++)).setValue(par->Value());
  if (!temSaida) {
    q.ExecSQL();
    return;
  }
  q.Open();
  for (TParametroProcedure* par : p.parametros) {
    if (par->Direcao() != TDirecaoParametro::Saida) continue;
    const TCampo* campo = q.IsEmpty() ? nullptr : q.FindField(par->Name());
    par->setValue(campo ? campo->Value() : QVariant());
  }
}

TParametroProcedure* TStoredProcBdeDbExpress::ParamByName(const QString& nome) const
{
  if (!m_procedimento) return nullptr;
  for (TParametroProcedure* par : m_procedimento->parametros)
    if (par->Name().compare(nome, Qt::CaseInsensitive) == 0) return par;
  return nullptr;
}
