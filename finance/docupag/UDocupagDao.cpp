#include "finance/docupag/UDocupagDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "finance/comum/UColunasRegistro.h"
#include "finance/docupag/UDocupag.h"

namespace {

const TColunasRegistro& colunasDocupag()
{
  static const TColunasRegistro c(
    TDocupag::classeEstatica(),
    {"CODEMPRESA", "TIPODOCTO",  "CODDOCTO",   "CODFORNEC",  "CODMOEDA",      "VALORDOCTO",  "VALORDESC",
     "VALORPAGO",  "JUROSMULTA", "JUROSMULTABO", "DT_EMISSAO", "DT_VENCIMENTO", "SITUACAO",    "SIST_MANU",
     "CONTACXA",   "EMITIUAP",   "NUMEROAP",   "TIPOCONTABIL", "HISTORICO",   "CODBCOPGTO",  "CODCART",
     "CODOPER",    "NUMORD",     "ORDEM",      "DT_ENTRADA", "DT_VENCINI",    "DATATESTE",   "CENTROCUSTO",
     "DOCTORECEBIDO", "DOCTOFORNEC", "ANOTACOES", "CODPROJ", "ABATEUPREVISAO"},
    {"ANOTACOES"});
  return c;
}

const QStringList& chave()
{
  static const QStringList k{"CODEMPRESA", "TIPODOCTO", "CODDOCTO", "CODFORNEC"};
  return k;
}

const QString kSelecao = QStringLiteral("Select * From Docupag   ");

} // namespace

TDocupagDao::TDocupagDao(TConexaoBanco* conexao) : FConexao(conexao) {}

std::unique_ptr<TColDocupag> TDocupagDao::abrir(const QString& sql, const TValoresParametros& valores)
{
  TConsulta q(FConexao);
  q.setSQL(sql);
  for (const auto& [nome, valor] : valores) q.ParamByName(nome).setValue(valor);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto lista = std::make_unique<TColDocupag>();
  for (; !q.Eof(); q.Next()) {
    auto d = std::make_unique<TDocupag>();
    colunasDocupag().ler(q, *d);
    lista->Add(std::move(d));
  }
  return lista;
}

std::unique_ptr<TColDocupag> TDocupagDao::Listar(const QString& filtro, const TValoresParametros& valores)
{
  QString sql = kSelecao;
  if (!filtro.isEmpty()) sql += filtro.toUpper().contains(QLatin1String("WHERE")) ? filtro : " Where " + filtro;
  return abrir(sql, valores);
}

std::unique_ptr<TDocupag> TDocupagDao::BuscarPorChave(const QString& codempresa, const QString& tipodocto,
                                                      const QString& coddocto, const QString& codfornec)
{
  auto lista = abrir(QStringLiteral("SELECT * FROM DOCUPAG WHERE CODEMPRESA = :CODEMPRESA AND TIPODOCTO = :TIPODOCTO "
                                    "AND CODDOCTO = :CODDOCTO AND CODFORNEC = :CODFORNEC"),
                     {{"CODEMPRESA", codempresa}, {"TIPODOCTO", tipodocto}, {"CODDOCTO", coddocto}, {"CODFORNEC", codfornec}});
  return lista ? std::unique_ptr<TDocupag>(static_cast<TDocupag*>(lista->Extract(0).release())) : nullptr;
}

std::unique_ptr<TDocupag> TDocupagDao::BuscarPorNumOrd(const QString& numord)
{
  auto lista = abrir(kSelecao + " Where NUMORD = :NUMORD", {{"NUMORD", numord}});
  return lista ? std::unique_ptr<TDocupag>(static_cast<TDocupag*>(lista->Extract(0).release())) : nullptr;
}

bool TDocupagDao::Atualizar(const TDocupag& docupag)
{
  static const QString sql = "UPDATE Docupag SET " + colunasDocupag().listaAtribuicoes(chave()) +
                             " Where CODEMPRESA = :CODEMPRESA And TIPODOCTO = :TIPODOCTO And CODDOCTO = :CODDOCTO "
                             "And CODFORNEC = :CODFORNEC";
  try {
    TConsulta q(FConexao);
    q.setSQL(sql);
    colunasDocupag().preencher(q, docupag);
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    throw EErro(FMensagemErroDao(QStringLiteral("atualizar"), nomeClasse(), e.mensagem()));
  }
}

bool TDocupagDao::AtualizarLista(const TColDocupag& lista)
{
  for (int i = 0; i < lista.Count(); ++i)
    if (!Atualizar(*lista.GetItem(i))) return false;
  return true;
}
