#include "parties/fornecedores/USelecaoFornecedores.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"

namespace {

constexpr int kLarguraNomeFornecedor = 50; // FORNECE.NOME

// The listings' name or code criterion. By code: from the initial to the
// final code, a blank bound taking the first or the last code there can be.
// By name the two names are not a range: a supplier qualifies when its name
// contains the initial or the final text ("_" and "ZZZZZ" standing for a
// blank one, so that two blank names take every supplier with a name).
void sfo_faixaListagem(const TCriteriosSelFornecedor& c, QStringList& condicoes,
                       QList<QPair<QString, QVariant>>& parametros)
{
  if (c.Numerica) {
    const QString ini = c.CodInicial.trimmed();
    const QString fim = c.CodFinal.trimmed();
    condicoes << QStringLiteral("(FORNECE.CODFORNEC BETWEEN :PCODFORINI AND :PCODFORFIM)");
    parametros.append({QStringLiteral("PCODFORINI"), ini.isEmpty() ? QStringLiteral("000001") : FZeroEsquerda(ini, 6)});
    parametros.append({QStringLiteral("PCODFORFIM"), fim.isEmpty() ? QStringLiteral("999999") : FZeroEsquerda(fim, 6)});
    return;
  }
  const QString ini = c.NomeInicial.trimmed();
  const QString fim = c.NomeFinal.trimmed();
  // The patterns are two characters longer than the texts: cast so that a
  // name of the column's whole width can still be looked for.
  condicoes << QStringLiteral("((FORNECE.NOME LIKE CAST(:PNOME1 AS VARCHAR(52))) OR "
                              "(FORNECE.NOME LIKE CAST(:PNOME2 AS VARCHAR(52))))");
  parametros.append({QStringLiteral("PNOME1"), QStringLiteral("%") + (ini.isEmpty() ? QStringLiteral("_") : ini) + '%'});
  parametros.append({QStringLiteral("PNOME2"), QStringLiteral("%") + (fim.isEmpty() ? QStringLiteral("ZZZZZ") : fim) + '%'});
}

// The labels' criterion: a true range of the two edits as they stand. A blank
// code stays blank (so a blank code range selects nothing); the final name
// takes every name that starts with it.
void sfo_faixaEtiqueta(const TCriteriosSelFornecedor& c, QStringList& condicoes,
                       QList<QPair<QString, QVariant>>& parametros)
{
  if (c.Numerica) {
    condicoes << QStringLiteral("(CODFORNEC BETWEEN :PCODFORINI AND :PCODFORFIM)");
    parametros.append({QStringLiteral("PCODFORINI"), c.CodInicial});
    parametros.append({QStringLiteral("PCODFORFIM"), c.CodFinal});
    return;
  }
  condicoes << QStringLiteral("(NOME BETWEEN :PNOME1 AND :PNOME2)");
  parametros.append({QStringLiteral("PNOME1"), c.NomeInicial});
  // Cut to the width of the name column: a final name that already fills it
  // needs no character after it to take every name up to it.
  parametros.append({QStringLiteral("PNOME2"), (c.NomeFinal + QChar(255)).left(kLarguraNomeFornecedor)});
}

void sfo_criterio(const QString& valor, const QString& condicao, const QString& parametro,
                  QStringList& condicoes, QList<QPair<QString, QVariant>>& parametros)
{
  if (valor.trimmed().isEmpty()) return;
  condicoes << condicao;
  parametros.append({parametro, valor.trimmed()});
}

void sfo_junta(QStringList& linhas, const QStringList& condicoes)
{
  for (int i = 0; i < condicoes.size(); ++i)
    linhas << (i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + condicoes[i];
}

} // namespace

TComandoSelFornecedor FMontaSelecaoListagemFornecedor(const TCriteriosSelFornecedor& c,
                                                      const QStringList& camposFornecedor)
{
  TComandoSelFornecedor r;
  if (camposFornecedor.isEmpty()) {
    r.Linhas << QStringLiteral("SELECT DISTINCT FORNECE.*,CIDADES.CIDADE ");
  } else {
    QStringList campos{QStringLiteral("FORNECE.CODFORNEC"), QStringLiteral("FORNECE.NOME")};
    for (const QString& campo : camposFornecedor)
      if (!campos.contains(QStringLiteral("FORNECE.") + campo)) campos << QStringLiteral("FORNECE.") + campo;
    // One row per supplier already: a city and a product line are each joined
    // by their whole key, so no DISTINCT (and its sort) is needed.
    r.Linhas << QStringLiteral("SELECT %1,CIDADES.CIDADE ").arg(campos.join(','));
  }
  r.Linhas << QStringLiteral("  FROM FORNECE")
           << QStringLiteral(" INNER JOIN CIDADES ") << QStringLiteral("    ON CIDADES.CODCIDADE = FORNECE.CODCIDADE ");
  QStringList condicoes;
  if (!c.CodLinha.trimmed().isEmpty()) {
    r.Linhas << QStringLiteral("INNER JOIN LINHASFORNEC ON(FORNECE.CODFORNEC=LINHASFORNEC.CODFORNEC)");
    condicoes << QStringLiteral("(LINHASFORNEC.CODLINHA=:PCODLINHA)");
    r.Parametros.append({QStringLiteral("PCODLINHA"), c.CodLinha.trimmed().toInt()});
  }
  sfo_faixaListagem(c, condicoes, r.Parametros);
  sfo_criterio(c.CodTipo, QStringLiteral("(FORNECE.CODTIPO = :PCODTIPO)"), QStringLiteral("PCODTIPO"), condicoes,
               r.Parametros);
  sfo_criterio(c.Estado, QStringLiteral("(FORNECE.ESTADO = :PESTADO)"), QStringLiteral("PESTADO"), condicoes,
               r.Parametros);
  sfo_criterio(c.CodCidade, QStringLiteral("(FORNECE.CODCIDADE = :PCODCIDADE)"), QStringLiteral("PCODCIDADE"),
               condicoes, r.Parametros);
  sfo_criterio(c.PessoaFJ, QStringLiteral("(FORNECE.PESSOA_FJ = :PPESSOA_FJ)"), QStringLiteral("PPESSOA_FJ"),
               condicoes, r.Parametros);
  sfo_junta(r.Linhas, condicoes);
  r.Linhas << (c.Numerica ? QStringLiteral("ORDER BY FORNECE.CODFORNEC") : QStringLiteral("ORDER BY FORNECE.NOME"));
  return r;
}

TComandoSelFornecedor FMontaSelecaoEtiquetaFornecedor(const TCriteriosSelFornecedor& c)
{
  TComandoSelFornecedor r;
  r.Linhas << QStringLiteral("SELECT * FROM FORNECE");
  QStringList condicoes;
  sfo_faixaEtiqueta(c, condicoes, r.Parametros);
  sfo_criterio(c.CodTipo, QStringLiteral("(CODTIPO = :PCODTIPO)"), QStringLiteral("PCODTIPO"), condicoes,
               r.Parametros);
  sfo_criterio(c.Estado, QStringLiteral("(ESTADO = :PESTADO)"), QStringLiteral("PESTADO"), condicoes, r.Parametros);
  sfo_criterio(c.CodCidade, QStringLiteral("(CODCIDADE = :PCODCIDADE)"), QStringLiteral("PCODCIDADE"), condicoes,
               r.Parametros);
  sfo_criterio(c.PessoaFJ, QStringLiteral("(PESSOA_FJ = :PPESSOA)"), QStringLiteral("PPESSOA"), condicoes,
               r.Parametros);
  sfo_junta(r.Linhas, condicoes);
  if (c.OrdemCep)
    r.Linhas << QStringLiteral("Order By FORNECE.CEP ");
  else
    r.Linhas << (c.Numerica ? QStringLiteral("Order By FORNECE.CODFORNEC") : QStringLiteral("Order By FORNECE.NOME"));
  return r;
}

void PAplicaSelecaoFornecedor(TConsulta& q, const TComandoSelFornecedor& comando)
{
  q.Close();
  q.SQL().Clear();
  for (const QString& l : comando.Linhas) q.SQL().Add(l);
  for (const auto& p : comando.Parametros) {
    if (p.second.typeId() == QMetaType::Int)
      q.ParamByName(p.first).setAsInteger(p.second.toInt());
    else if (p.second.typeId() == QMetaType::QDateTime)
      q.ParamByName(p.first).setAsDateTime(p.second.toDateTime());
    else
      q.ParamByName(p.first).setAsString(p.second.toString());
  }
}

namespace {

bool sfo_existe(TConexaoBanco* conexao, const QString& sql, const QList<QPair<QString, QString>>& parametros)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  for (const auto& p : parametros) q.ParamByName(p.first).setAsString(p.second);
  q.Open();
  return !q.Eof();
}

} // namespace

QString FNomeFornecedorSelecao(TConexaoBanco* conexao, const QString& codigo)
{
  if (codigo.size() > 6) return QString(); // longer than any supplier code
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT FORNECE.CODFORNEC, FORNECE.NOME FROM FORNECE WHERE FORNECE.CODFORNEC = :PCODFORNEC"));
  q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(codigo);
  q.Open();
  if (q.Eof()) return QString();
  const QString nome = q.FieldByName("NOME").AsString();
  return nome.isNull() ? QStringLiteral("") : nome;
}

TFalhaSelFornecedor FChecaCriteriosSelFornecedor(TConexaoBanco* conexao, TCriteriosSelFornecedor& c)
{
  if (!c.CodTipo.trimmed().isEmpty()) {
    c.CodTipo = FZeroEsquerda(c.CodTipo.trimmed(), 3);
    if (c.CodTipo.size() > 3 ||
        !sfo_existe(conexao, QStringLiteral("SELECT 1 FROM TIPOFOR WHERE CODTIPO = :P"), {{"P", c.CodTipo}}))
      return {QStringLiteral("Tipo de fornecedor inválido!"), QStringLiteral("Aviso"), QStringLiteral("TIPO")};
  }
  if (!c.Estado.trimmed().isEmpty() &&
      (c.Estado.trimmed().size() > 2 ||
       !sfo_existe(conexao, QStringLiteral("SELECT 1 FROM ESTADOS WHERE ESTADO = :P"), {{"P", c.Estado.trimmed()}})))
    return {QStringLiteral("Estado inválido!"), QStringLiteral("Aviso"), QStringLiteral("ESTADO")};
  if (!c.CodCidade.trimmed().isEmpty()) {
    c.CodCidade = FZeroEsquerda(c.CodCidade.trimmed(), 5);
    if (c.CodCidade.size() > 5 || c.Estado.trimmed().size() > 2 ||
        !sfo_existe(conexao, QStringLiteral("SELECT 1 FROM CIDADES WHERE CODCIDADE = :PCODCIDADE AND ESTADO = :PUF"),
                    {{"PCODCIDADE", c.CodCidade}, {"PUF", c.Estado.trimmed()}}))
      return {QStringLiteral("Código da Cidade não Cadastrado!"), QStringLiteral("Aviso"), QStringLiteral("CIDADE")};
  }
  if (!c.PessoaFJ.trimmed().isEmpty() && c.PessoaFJ.trimmed() != QLatin1String("F") &&
      c.PessoaFJ.trimmed() != QLatin1String("J"))
    return {QStringLiteral("Tipo de pessoa inválido!"), QStringLiteral("Aviso"), QStringLiteral("PESSOA")};
  return {};
}
