#include "core/bd/UGenericDAO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoesObjetos.h"

namespace {
const QString kRecuo = QStringLiteral("       "); // seven blanks
}

void TGenericDAO::exigirTabela() const
{
  if (FTabela.isEmpty()) throw EErro(QStringLiteral("Entidade não definida."));
}

QStringList TGenericDAO::colunas()
{
  if (!FClasseModelo) return {};
  auto modelo = FClasseModelo->criar(); // throw-away instance, as the list comes from an object
  return TFuncoesObjetos::FListaPropriedades(modelo.get());
}

QString TGenericDAO::getColunasValores()
{
  if (m_colunasValores.isEmpty()) {
    const QStringList c = colunas();
    QStringList nomes, valores;
    for (const QString& n : c) {
      nomes << "\n" + kRecuo + n;
      valores << "\n" + kRecuo + ":" + n;
    }
    m_colunasValores = "(" + nomes.join(',') + "\n)\nVALUES(" + valores.join(',') + "\n)";
  }
  return m_colunasValores;
}

QString TGenericDAO::getSQLInsert() { return "INSERT INTO " + FTabela + getColunasValores(); }

QString TGenericDAO::getSQLUpdate()
{
  if (m_sqlUpdate.isEmpty()) {
    QStringList partes;
    for (const QString& n : colunas()) partes << "\n" + kRecuo + n + " = :" + n;
    m_sqlUpdate = "UPDATE " + FTabela + " SET" + partes.join(',');
  }
  return m_sqlUpdate;
}

QString TGenericDAO::getSQLUpdateOrInsert(const QString& camposChave)
{
  return "UPDATE OR INSERT INTO " + FTabela + getColunasValores() + "\nMATCHING(" + camposChave + ")";
}

QString TGenericDAO::comCondicao(const QString& sql, const QString& condicao)
{
  if (condicao.isEmpty()) return sql;
  if (condicao.toUpper().contains(QLatin1String("WHERE"))) return sql + "\n" + condicao;
  return sql + " WHERE " + condicao;
}

std::unique_ptr<TObjeto> TGenericDAO::criarObjeto(const TConsulta& consulta)
{
  auto obj = FClasseModelo->criar();
  for (const QString& nome : consulta.nomesCampos()) {
    const TCampo& campo = consulta.FieldByName(nome);
    if (!campo.IsNull()) TFuncoesObjetos::PSetPropriedade(obj.get(), nome, campo.Value());
  }
  return obj;
}

void TGenericDAO::preencherParametros(TConsulta& consulta, const TObjeto& objeto)
{
  const TClasse* classe = objeto.classe();
  TParametros& params = consulta.Params();
  for (int i = 0; i < params.Count(); ++i) {
    TParametro& p = params.Items(i);
    const QString nome = p.Name().toUpper();
    const TPropriedade* prop = classe ? classe->propriedade(p.Name()) : nullptr;
    const QVariant valor = TFuncoesObjetos::FGetPropriedade(&objeto, p.Name());
    const QString tabela = FTabela.toUpper();
    if ((tabela == QLatin1String("PEDIDOC") && nome == QLatin1String("OBSERVACAO")) ||
        (tabela == QLatin1String("CONFIGCARTEIRADIGITAL") && nome == QLatin1String("IMAGEMQRCODEPIX"))) {
      p.setAsBlob(valor.toString().toUtf8());
    } else if (prop && prop->tipo == TTipoPropriedade::DataHora) {
      const QDateTime d = valor.toDateTime();
      if (d.isValid()) p.setAsString(d.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
      else p.Clear();
    } else if (prop && prop->tipo == TTipoPropriedade::Inteiro64) {
      p.setAsLargeInt(valor.toLongLong()); // the whole 64 bits
    } else if (prop && prop->tipo == TTipoPropriedade::Logico) {
      p.setAsInteger(valor.toInt() != 0 ? 1 : 0);
    } else {
      p.setValue(valor);
    }
  }
}

void TGenericDAO::preencherValores(TConsulta& consulta, const TValoresParametros& valores)
{
  for (const auto& v : valores) consulta.ParamByName(v.first).setValue(v.second);
}

void TGenericDAO::gravar(TConsulta& consulta, TObjeto* objeto, const QString& campoRetorno)
{
  if (campoRetorno.isEmpty()) {
    preencherParametros(consulta, *objeto);
    consulta.ExecSQL();
    return;
  }
  consulta.SQL().Add("RETURNING " + campoRetorno);
  preencherParametros(consulta, *objeto);
  consulta.Open();
  if (!consulta.IsEmpty()) TFuncoesObjetos::PSetPropriedade(objeto, campoRetorno, consulta.FieldByName(campoRetorno).Value());
}

bool TGenericDAO::inserir(TObjeto* objeto, const QString& campoRetorno)
{
  exigirTabela();
  try {
    TConsulta q(FConexao);
    q.setSQL(getSQLInsert());
    gravar(q, objeto, campoRetorno);
    return true;
  } catch (const EErro& e) {
    throw EErro("Não foi possível inserir o registro da tabela " + FTabela + ". " + e.mensagem());
  }
}

bool TGenericDAO::inserirLista(const TListaObjetos& lista, const QString& campoRetorno)
{
  for (int i = 0; i < lista.Count(); ++i) inserir(lista.Items(i), campoRetorno);
  return true;
}

bool TGenericDAO::atualizar(TObjeto* objeto, const QString& condicao)
{
  exigirTabela();
  try {
    TConsulta q(FConexao);
    q.setSQL(comCondicao(getSQLUpdate(), condicao));
    preencherParametros(q, *objeto);
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    throw EErro("Não foi possível atualizar o registro na tabela " + FTabela + ". " + e.mensagem());
  }
}

bool TGenericDAO::atualizarOuInserir(TObjeto* objeto, const QString& camposChave, const QString& campoRetorno)
{
  exigirTabela();
  try {
    TConsulta q(FConexao);
    q.setSQL(getSQLUpdateOrInsert(camposChave));
    gravar(q, objeto, campoRetorno);
    return true;
  } catch (const EErro& e) {
    throw EErro("Não foi possível inserir o registro da tabela " + FTabela + ". " + e.mensagem());
  }
}

bool TGenericDAO::excluir(const QString& condicao, const TValoresParametros& valores)
{
  exigirTabela();
  try {
    TConsulta q(FConexao);
    q.setSQL(comCondicao("DELETE FROM " + FTabela, condicao));
    preencherValores(q, valores);
    q.ExecSQL();
    return true;
  } catch (const EErro& e) {
    throw EErro("Não foi possível excluir o registro da tabela " + FTabela + ". " + e.mensagem());
  }
}

void TGenericDAO::abrirSelecao(TConsulta& q, const QString& condicao, const TValoresParametros& valores)
{
  q.setSQL(comCondicao("SELECT *" + kRecuo + "\n  FROM " + FTabela, condicao));
  preencherValores(q, valores);
  q.Open();
}

std::unique_ptr<TObjeto> TGenericDAO::buscar(const QString& condicao, const TValoresParametros& valores)
{
  exigirTabela();
  try {
    TConsulta q(FConexao);
    abrirSelecao(q, condicao, valores);
    return q.IsEmpty() ? nullptr : criarObjeto(q);
  } catch (const EErro& e) {
    throw EErro("Não foi possível retornar o registro da tabela " + FTabela + ". " + e.mensagem());
  }
}

std::unique_ptr<TListaObjetos> TGenericDAO::listar(const QString& condicao, const TValoresParametros& valores)
{
  exigirTabela();
  try {
    TConsulta q(FConexao);
    abrirSelecao(q, condicao, valores);
    if (q.IsEmpty()) return nullptr;
    auto lista = std::make_unique<TListaObjetos>();
    for (; !q.Eof(); q.Next()) lista->Add(criarObjeto(q));
    return lista;
  } catch (const EErro& e) {
    throw EErro("Não foi possível retornar os registros da tabela " + FTabela + ". " + e.mensagem());
  }
}

QVariant TGenericDAO::buscarCampo(const QString& condicao, const QString& expressao, const QVariant& padrao,
                                  const TValoresParametros& valores)
{
  exigirTabela();
  try {
    TConsulta q(FConexao);
    q.setSQL(comCondicao("SELECT FIRST 1 " + expressao + "\n  FROM " + FTabela, condicao));
    preencherValores(q, valores);
    q.Open();
    if (q.IsEmpty()) return padrao;
    if (expressao.trimmed() == QLatin1String("*")) return true;
    QString coluna = expressao;
    const int as = int(expressao.indexOf(QLatin1String(" AS ")));
    if (as >= 0) coluna = expressao.mid(as + 4).trimmed();
    // An expression without an alias ("MAX(VALOR)") comes back under the
    // engine's own name: read the only column there is.
    const TCampo* c = q.FindField(coluna);
    if (!c && q.FieldCount() == 1) c = &q.Fields(0);
    if (!c) c = &q.FieldByName(coluna);
    return c->IsNull() ? padrao : c->Value();
  } catch (const EErro& e) {
    throw EErro("Não foi possível retornar o registro da tabela " + FTabela + ". " + e.mensagem());
  }
}
