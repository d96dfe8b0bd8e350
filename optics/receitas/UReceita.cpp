#include "optics/receitas/UReceita.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/UFiliais.h"
#include "core/sessao/USessao.h"
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kGradePadrao = QStringLiteral("GRADE PADRÃO");

// The header columns a load may filter on.
const char* const kColunasCabecalho[] = {
  "CODIGO", "CODEMPRESA", "CODPEDIDO", "TIPOPEDIDO", "NUMRECEITA", "DATARECEITA", "DATAPROGLABORATORIO",
  "DATASAIDALABORATORIO", "DATAENTREGARECEITA", "CODSTATUSRECEITA", "CODCLIENTE", "CODMEDICO", "TRATAMENTO", "COR",
  "OBSERVACAO", "AGUARDANDORECEITA", "CANCELADA"};

QString texto(const TConsulta& q, const char* campo)
{
  const TCampo* c = q.FindField(QString::fromLatin1(campo));
  return c ? c->AsString() : QString();
}

QDate data(const TConsulta& q, const char* campo)
{
  const TCampo* c = q.FindField(QString::fromLatin1(campo));
  if (!c || c->IsNull()) return {};
  return c->AsDateTime().date();
}

double real(const TConsulta& q, const QString& campo)
{
  const TCampo* c = q.FindField(campo);
  return c && !c->IsNull() ? c->AsFloat() : 0;
}

int inteiro(const TConsulta& q, const QString& campo)
{
  const TCampo* c = q.FindField(campo);
  return c && !c->IsNull() ? c->AsInteger() : 0;
}

// A date typed or handed in as text ("dd/mm/yyyy" or ISO).
QDate dataDoValor(const QVariant& v)
{
  if (v.metaType().id() == QMetaType::QDate) return v.toDate();
  if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
  const QString t = v.toString().trimmed();
  QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
  if (!d.isValid()) throw EConversao(QStringLiteral("'%1' não é uma data válida").arg(t));
  return d;
}

} // namespace

// ---------------------------------------------------------------- items

TLenteReceita& TItensReceita::lente(TLado lado)
{
  switch (lado) {
  case TLado::LOD: return LOD;
  case TLado::LOE: return LOE;
  case TLado::POD: return POD;
  case TLado::POE: break;
  }
  return POE;
}

const TLenteReceita& TItensReceita::lente(TLado lado) const
{
  return const_cast<TItensReceita*>(this)->lente(lado);
}

QString TItensReceita::prefixo(TLado lado)
{
  switch (lado) {
  case TLado::LOD: return QStringLiteral("LOD");
  case TLado::LOE: return QStringLiteral("LOE");
  case TLado::POD: return QStringLiteral("POD");
  case TLado::POE: break;
  }
  return QStringLiteral("POE");
}

bool TItensReceita::FReceitaObrigatoria(TConexaoBanco* conexao, const QString& codProd)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT FAMILIA.RECEITASOBRIGATORIAS FROM FAMILIA INNER JOIN PRODUTO ON "
                          "PRODUTO.CODFAMILIA = FAMILIA.CODIGO WHERE PRODUTO.CODPROD = CAST(:CODPROD AS VARCHAR(200))"));
  q.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd);
  q.Open();
  if (q.IsEmpty() || q.Fields(0).IsNull()) return false;
  return q.Fields(0).AsFloat() == 1;
}

// ---------------------------------------------------------------- header

void TReceita::PAtribuiStatus(const QString& codigo)
{
  CodStatusReceita = codigo;
  static const QHash<QString, QString> textos = {{QStringLiteral("01"), QStringLiteral("STAND BY")},
                                                 {QStringLiteral("02"), QStringLiteral("NO LABORATORIO")},
                                                 {QStringLiteral("03"), QStringLiteral("SERVICO PRONTO")},
                                                 {QStringLiteral("04"), QStringLiteral("ENTREGUE")},
                                                 {QStringLiteral("05"), QStringLiteral("CANCELADO")}};
  const auto it = textos.constFind(codigo);
  if (it != textos.cend()) StatusReceita = *it;
}

QString TReceita::FDescricaoGrade(TConexaoBanco* conexao, const QString& codProd, const QString& codGrade)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT GRADE FROM PRODUTO WHERE PRODUTO.CODPROD = :CODPROD"));
  q.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd);
  q.Open();
  const int tipo = q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
  q.Close();
  if (tipo == 0 || codGrade == u"0000") return kGradePadrao;
  q.setSQL(QStringLiteral("SELECT CODGRADE FROM PRODGRADE WHERE CODPROD = :CODPROD AND CODGRADE = :CODGRADE"));
  q.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd);
  q.ParamByName(QStringLiteral("CODGRADE")).setAsString(codGrade);
  q.Open();
  if (q.IsEmpty()) return {};
  const QString grade = q.Fields(0).AsString();
  q.Close();
  if (tipo == 1 || tipo == 2) {
    q.setSQL(QStringLiteral("SELECT DESCRICAO FROM GRADE WHERE CODGRADE = :CODGRADE"));
    q.ParamByName(QStringLiteral("CODGRADE")).setAsString(grade);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
  }
  if (tipo == 3) {
    q.setSQL(QStringLiteral(
      "SELECT TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE AS DESCRICAO FROM SUBGRADE WHERE CODSUBGRADE = :P1 AND "
      "TIPODIVISAO = 1 UNION ALL SELECT TIPODIVISAO, CODSUBGRADE, DESCSUBGRADE AS DESCRICAO FROM SUBGRADE WHERE "
      "CODSUBGRADE = :P2 AND TIPODIVISAO = 2 ORDER BY 1"));
    q.ParamByName(QStringLiteral("P1")).setAsString(codGrade.left(2));
    q.ParamByName(QStringLiteral("P2")).setAsString(codGrade.mid(2, 2));
    q.Open();
    if (q.IsEmpty()) return {};
    q.First();
    QString r = q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    q.Next();
    r += QLatin1Char(' ');
    if (!q.Eof()) r += q.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed();
    return r;
  }
  return {};
}

QString TReceita::FTextoProduto(const QString& codProd, const QString& descricao, const QString& codGrade,
                                const QString& descricaoGrade)
{
  if (codGrade == u"0000")
    return codProd + QStringLiteral(" - ") + descricao.trimmed() + QStringLiteral(" -- 0000 | ") + kGradePadrao;
  return codProd + QStringLiteral(" - ") + descricao.trimmed() + QStringLiteral(" -- ") + codGrade +
         QStringLiteral(" | ") + descricaoGrade;
}

QString TReceita::FCodigoDoTexto(const QString& texto)
{
  return texto.left(6);
}

QString TReceita::FGradeDoTexto(const QString& texto)
{
  const int i = int(texto.indexOf(QStringLiteral("--")));
  return i < 0 ? QString() : texto.mid(i + 3, 4);
}

// ---------------------------------------------------------------- list

int TColReceitas::FAdiciona(TReceitaPtr receita)
{
  m_itens.append(std::move(receita));
  return int(m_itens.size()) - 1;
}

TReceita* TColReceitas::FBuscaReceita(const QString& codigo, const QString& codEmpresa) const
{
  TReceita* achada = nullptr;
  for (const auto& r : m_itens)
    if (r->Codigo == codigo && r->CodEmpresa == codEmpresa) achada = r.get();
  return achada;
}

TColReceitas TColReceitas::FFiltraPorPedido(const QString& codPedido, const QString& tipoPedido,
                                            const QString& codEmpresa) const
{
  TColReceitas r;
  for (qsizetype i = m_itens.size() - 1; i >= 0; --i) {
    const auto& x = m_itens[i];
    if (x->CodPedido == codPedido && x->TipoPedido == tipoPedido && x->CodEmpresa == codEmpresa) r.FAdiciona(x);
  }
  return r;
}

QString TColReceitas::FSqlCabecalho()
{
  return QStringLiteral(
    "Select Cab_ReceitaOftalmologica.*, PedidoC.CodVendedor, PedidoC.DataPrevistaEntrega, PedidoC.DataPedido, "
    "PedidoC.CodCliente as CodClientePedido, Cliente.Nome as NomeClientePedido, Cli.Nome as NomeClientePaciente, "
    "Vendend.Nome as NomeVendedor, Medico.Nome as NomeMedico, Medico.CRM, StatusReceita.Descricao as StatusReceita, "
    "Filiais.NomeEmpresa "
    "From Cab_ReceitaOftalmologica "
    "Left Join PedidoC On PedidoC.CodPedido = Cab_ReceitaOftalmologica.CodPedido "
    "  And PedidoC.CodEmpresa = Cab_ReceitaOftalmologica.CodEmpresa "
    "  And PedidoC.TipoPedido = Cab_ReceitaOftalmologica.TipoPedido "
    "  And Coalesce(PedidoC.Faturado, 'N') <> 'X' "
    "Left Join Vendend On Vendend.CodVendedor = PedidoC.CodVendedor "
    "Left Join Cliente On Cliente.CodCliente = PedidoC.CodCliente "
    "Inner Join Cliente Cli On Cli.CodCliente = Cab_ReceitaOftalmologica.CodCliente "
    "Left Join Medico On Medico.Codigo = Cab_ReceitaOftalmologica.CodMedico "
    "Inner Join StatusReceita On StatusReceita.Codigo = Cab_ReceitaOftalmologica.CodStatusReceita "
    "Left Join Filiais On Filiais.CodEmpresa = Cab_ReceitaOftalmologica.CodEmpresa ");
}

QString TColReceitas::FSqlProdutosPedido()
{
  return QStringLiteral("Select PedidoI.CodProd From PedidoI Inner Join PedidoC On PedidoC.CodPedido = "
                        "PedidoI.CodPedido And PedidoC.CodEmpresa = PedidoI.CodEmpresa And PedidoC.TipoPedido = "
                        "PedidoI.TipoPedido Where PedidoC.CodPedido = :PCODPEDIDO And PedidoC.CodEmpresa = "
                        ":PCODEMPRESA And PedidoC.TipoPedido = :PTIPOPEDIDO");
}

QString TColReceitas::FSqlItens()
{
  QString sql = QStringLiteral("Select ReceitaOftalmologica.*");
  QString juncoes;
  for (TLado lado : TItensReceita::kLados) {
    const QString p = TItensReceita::prefixo(lado);
    sql += QStringLiteral(", P%1.Descricao as %1_DESCPROD").arg(p);
    juncoes += QStringLiteral(" Left Join Produto P%1 On P%1.CodProd = ReceitaOftalmologica.%1_CodProd").arg(p);
  }
  return sql +
         QStringLiteral(" From ReceitaOftalmologica Inner Join Cab_ReceitaOftalmologica On "
                        "Cab_ReceitaOftalmologica.Codigo = ReceitaOftalmologica.CodCabReceitaOft") +
         juncoes +
         QStringLiteral(" Where ReceitaOftalmologica.CodCabReceitaOft = :CodCabReceitaOft"
                        " And Cab_ReceitaOftalmologica.CodEmpresa = :CodEmpresa"
                        " And ReceitaOftalmologica.CodEmpresa = :CodEmpresa2");
}

void TColReceitas::PCarregaReceitasPedido(TConexaoBanco* conexao, TColReceitas& lista, const QString& codCliente,
                                          const QString& codEmpresa, const QString& tipoPedido,
                                          const QString& codPedido)
{
  lista.PLimpa();
  TConsulta q(conexao);
  QString sql = FSqlCabecalho() +
                QStringLiteral(" Where cab_receitaoftalmologica.codpedido = :PCODPEDIDO"
                               "     And cab_receitaoftalmologica.tipopedido = :PTIPOPEDIDO"
                               "     And cab_receitaoftalmologica.codempresa = :PCODEMPRESA");
  if (!codCliente.isEmpty()) sql += QStringLiteral("      And cab_receitaoftalmologica.codcliente = :PCODCLIENTE");
  q.setSQL(sql + QStringLiteral(" order by CodEmpresa, CodPedido "));
  q.ParamByName(QStringLiteral("PCODPEDIDO")).setAsString(codPedido);
  q.ParamByName(QStringLiteral("PTIPOPEDIDO")).setAsString(tipoPedido);
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  if (!codCliente.isEmpty()) q.ParamByName(QStringLiteral("PCODCLIENTE")).setAsString(codCliente);
  q.Open();
  PPreencheLista(conexao, q, lista);
}

void TColReceitas::PCarregaPorPedido(TConexaoBanco* conexao, TColReceitas& lista, const QString& codEmpresa,
                                     const QString& tipoPedido, const QString& codPedido)
{
  PCarregaReceitasPedido(conexao, lista, {}, codEmpresa, tipoPedido, codPedido);
}

void TColReceitas::PCarregaPorCampos(TConexaoBanco* conexao, TColReceitas& lista, const QVariantList& valores,
                                     const QString& campos)
{
  try {
    const QStringList nomes = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QString sql = FSqlCabecalho() + QStringLiteral(" Where 1 = 1");
    QList<QPair<QString, QVariant>> parametros;
    for (int i = 0; i < nomes.size(); ++i) {
      const QString nome = nomes[i].trimmed().toUpper();
      bool conhecido = false;
      for (const char* c : kColunasCabecalho) conhecido = conhecido || nome == QLatin1String(c);
      if (!conhecido) throw EErro(QStringLiteral("Campo inválido para a pesquisa de receitas: %1").arg(nomes[i]));
      const QVariant valor = valores.value(i);
      const QString t = valor.toString().trimmed();
      if (t.isEmpty() || t == u"/  /") continue;
      const QString parametro = QStringLiteral("P%1").arg(i);
      // The value is bound as a text of its own: one longer than the column
      // simply matches nothing.
      sql += nome.contains(QStringLiteral("DATA"))
               ? QStringLiteral(" And Cab_ReceitaOftalmologica.%1 = CAST(:%2 AS DATE)").arg(nome, parametro)
               : QStringLiteral(" And Cab_ReceitaOftalmologica.%1 = CAST(:%2 AS VARCHAR(200))").arg(nome, parametro);
      parametros.append({parametro, nome.contains(QStringLiteral("DATA")) ? QVariant(dataDoValor(valor))
                                                                          : QVariant(valor.toString())});
    }
    TConsulta q(conexao);
    q.setSQL(sql + QStringLiteral(" order by CodEmpresa, CodPedido "));
    for (const auto& [nome, valor] : parametros) {
      if (valor.metaType().id() == QMetaType::QDate)
        q.ParamByName(nome).setAsDateTime(valor.toDate().startOfDay());
      else
        q.ParamByName(nome).setAsString(valor.toString());
    }
    q.Open();
    PPreencheLista(conexao, q, lista);
  } catch (const EErro& e) {
    throw EErro(e.mensagem());
  }
}

void TColReceitas::PPreencheLista(TConexaoBanco* conexao, TConsulta& cab, TColReceitas& lista)
{
  // One product list for the whole load: every product of the orders read.
  QStringList produtos;
  QSet<QString> vistos, pedidosLidos;
  TConsulta prod(conexao);
  prod.setSQL(FSqlProdutosPedido());
  // Headers of one order share its products: each order is read once.
  for (cab.First(); !cab.Eof(); cab.Next()) {
    const QString pedido = texto(cab, "CODPEDIDO"), empresa = texto(cab, "CODEMPRESA"),
                  tipo = texto(cab, "TIPOPEDIDO");
    const QString chave = pedido + QLatin1Char('\x1f') + empresa + QLatin1Char('\x1f') + tipo;
    if (pedidosLidos.contains(chave)) continue;
    pedidosLidos.insert(chave);
    prod.ParamByName(QStringLiteral("PCODPEDIDO")).setAsString(pedido);
    prod.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(empresa);
    prod.ParamByName(QStringLiteral("PTIPOPEDIDO")).setAsString(tipo);
    prod.Open();
    for (prod.First(); !prod.Eof(); prod.Next()) {
      const QString c = prod.Fields(0).AsString();
      if (!vistos.contains(c)) {
        vistos.insert(c);
        produtos << c;
      }
    }
    prod.Close();
  }

  // Without any product the item reading is skipped: every item keeps zeros.
  std::unique_ptr<TConsulta> itens;
  if (!produtos.isEmpty()) {
    QStringList marcas;
    for (int i = 0; i < produtos.size(); ++i) marcas << QStringLiteral(":PR%1").arg(i);
    const QString lista = marcas.join(QStringLiteral(", "));
    itens = std::make_unique<TConsulta>(conexao);
    itens->setSQL(FSqlItens() + QStringLiteral(" And (ReceitaOftalmologica.LOD_CodProd In (%1) Or "
                                               "ReceitaOftalmologica.LOE_CodProd In (%1) Or "
                                               "ReceitaOftalmologica.POE_CodProd In (%1) Or "
                                               "ReceitaOftalmologica.POD_CodProd In (%1))")
                                  .arg(lista));
    for (int i = 0; i < produtos.size(); ++i)
      itens->ParamByName(QStringLiteral("PR%1").arg(i)).setAsString(produtos[i]);
  }

  QHash<QString, QString> grades; // product + grid -> description, for this load
  for (cab.First(); !cab.Eof(); cab.Next()) {
    auto r = std::make_shared<TReceita>();
    r->Codigo = texto(cab, "CODIGO").trimmed();
    r->CodPedido = texto(cab, "CODPEDIDO").trimmed();
    r->DataPrevistaEntrega = data(cab, "DATAPREVISTAENTREGA");
    r->DataProgLaboratorio = data(cab, "DATAPROGLABORATORIO");
    r->DataSaidaLaboratorio = data(cab, "DATASAIDALABORATORIO");
    r->DataEntregaReceita = data(cab, "DATAENTREGARECEITA");
    r->PAtribuiStatus(texto(cab, "CODSTATUSRECEITA"));
    r->DataReceita = data(cab, "DATARECEITA");
    r->CodCliente = texto(cab, "CODCLIENTE");
    r->NomeClientePaciente = texto(cab, "NOMECLIENTEPACIENTE");
    r->NumReceita = inteiro(cab, QStringLiteral("NUMRECEITA"));
    r->CodMedico = texto(cab, "CODMEDICO");
    r->NomeMedico = texto(cab, "NOMEMEDICO");
    r->DataPedido = data(cab, "DATAPEDIDO");
    r->NomeEmpresa = texto(cab, "NOMEEMPRESA");
    r->Tratamento = texto(cab, "TRATAMENTO");
    r->Cor = texto(cab, "COR");
    r->Observacao = texto(cab, "OBSERVACAO");
    r->AguardandoReceita = inteiro(cab, QStringLiteral("AGUARDANDORECEITA"));
    r->TipoPedido = texto(cab, "TIPOPEDIDO").trimmed();
    r->CodEmpresa = texto(cab, "CODEMPRESA").trimmed();
    r->StatusReceita = texto(cab, "STATUSRECEITA");
    r->Cancelada = inteiro(cab, QStringLiteral("CANCELADA")) == 1;
    r->CRM = texto(cab, "CRM");
    r->CodVendedor = texto(cab, "CODVENDEDOR");
    r->NomeVendedor = texto(cab, "NOMEVENDEDOR");
    r->CodClientePedido = texto(cab, "CODCLIENTE");
    r->NomeClientePedido = texto(cab, "NOMECLIENTEPEDIDO");

    TItensReceita& it = r->Itens;
    it.CodEmpresa = r->CodEmpresa;
    if (itens) {
      itens->ParamByName(QStringLiteral("CodCabReceitaOft")).setAsString(r->Codigo);
      itens->ParamByName(QStringLiteral("CodEmpresa")).setAsString(texto(cab, "CODEMPRESA"));
      itens->ParamByName(QStringLiteral("CodEmpresa2")).setAsString(texto(cab, "CODEMPRESA"));
      itens->Open();
      if (!itens->IsEmpty()) {
        itens->First();
        const TConsulta& i = *itens;
        it.Codigo = texto(i, "CODIGO");
        it.CodCabReceitaOft = texto(i, "CODCABRECEITAOFT");
        it.Bifocal_Multifocal = texto(i, "BIFOCAL_MULTIFOCAL");
        for (TLado lado : TItensReceita::kLados) {
          const QString p = TItensReceita::prefixo(lado) + QLatin1Char('_');
          TLenteReceita& l = it.lente(lado);
          l.CodProd = i.FieldByName(p + QStringLiteral("CODPROD")).AsString();
          l.CodGrade = i.FieldByName(p + QStringLiteral("CODGRADE")).AsString();
          l.LenteEquilibrio = inteiro(i, p + QStringLiteral("LENTEEQUILIBRIO"));
          l.Esferico = real(i, p + QStringLiteral("ESFERICO"));
          l.Cilindrico = real(i, p + QStringLiteral("CILINDRICO"));
          l.Eixo = real(i, p + QStringLiteral("EIXO"));
          l.Dp = real(i, p + QStringLiteral("DP"));
          l.Ap = real(i, p + QStringLiteral("AP"));
          l.Prisma = real(i, p + QStringLiteral("PRISMA"));
          l.BasePrisma = real(i, p + QStringLiteral("BASEPRISMA"));
          if (lado == TLado::LOD || lado == TLado::LOE) l.Adicao = real(i, p + QStringLiteral("ADICAO"));
          if (l.CodProd.isEmpty()) continue;
          QString descGrade;
          if (l.CodGrade != u"0000") {
            const QString chave = l.CodProd + QLatin1Char('\x1f') + l.CodGrade;
            auto g = grades.constFind(chave);
            if (g == grades.cend()) g = grades.insert(chave, TReceita::FDescricaoGrade(conexao, l.CodProd, l.CodGrade));
            descGrade = *g;
          }
          l.Produto = TReceita::FTextoProduto(l.CodProd, i.FieldByName(p + QStringLiteral("DESCPROD")).AsString(),
                                              l.CodGrade, descGrade);
        }
      }
      itens->Close();
    }
    lista.FAdiciona(std::move(r));
  }
}

int TColReceitas::FProximoNumeroReceita(TConexaoBanco* conexao)
{
  TSessao* s = TSessao::get();
  return FProximoNumeroReceita(conexao, s->existeFilialLogada() ? s->getFilialLogada()->GetCodempresa() : QString());
}

int TColReceitas::FProximoNumeroReceita(TConexaoBanco* conexao, const QString& codEmpresa)
{
  // The branch code names a generator: only letters and digits.
  static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9]{1,2}$"));
  const QString empresa = codEmpresa.trimmed();
  if (!valido.match(empresa).hasMatch())
    throw EErro(QStringLiteral("Código de filial inválido para a numeração das receitas: \"%1\".").arg(codEmpresa));
  const QString gerador = QStringLiteral("GEN_RECEITA") + empresa.toUpper();
  const auto proximo = [&] {
    TConsulta q(conexao);
    q.setSQL(QStringLiteral("Select Gen_ID(%1, 1) as CodReceita from RDB$DATABASE").arg(gerador));
    q.Open();
    return q.Fields(0).AsInteger();
  };
  try {
    return proximo();
  } catch (const EBancoDados&) {
  }
  // First use in this branch: the generator is made (it starts at 0, so the
  // first number is 1). Another station may make it at the same time; then
  // its generator is read.
  try {
    TConsulta c(conexao);
    c.setSQL(QStringLiteral("CREATE GENERATOR %1").arg(gerador));
    c.ExecSQL();
  } catch (const EBancoDados&) {
  }
  return proximo();
}
